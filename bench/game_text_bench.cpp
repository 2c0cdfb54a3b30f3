// The game's text model: laying out 100, 1,000 and 10,000 characters, and laying out again
// only the line that holds a changed entry after a store, against a bare loop that lays the
// same text out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/game_font.h"
#include "game/game_string.h"
#include "game/game_text_layout.h"
#include "bench/varied_table.h"

namespace {

using namespace tesnik;

constexpr int kChangedEntry = 98;  // {Up}: it stands in one line only
constexpr int kLineLength = 60;

GlyphTable Table(int upWidth) {
  GlyphTable table = tesnik::bench::VariedTable();
  table.At(kChangedEntry).width = static_cast<std::int16_t>(upWidth);
  return table;
}

GameFont Font(const GlyphTable& table) { return *BuildGameFont(table, ParameterTexts{}, {640, 480}).font; }

// Sentences broken every 60 characters, the button glyph once in the middle line.
std::string Text(int characters) {
  const std::u32string sentence = U"The quick brown fox jumps over the lazy dog, 1234567890 times! ";
  std::u32string typed;
  int inLine = 0;
  for (int at = 0; static_cast<int>(typed.size()) < characters; ++at) {
    if (++inLine == kLineLength) {
      typed += U'\n';
      inLine = 0;
    } else {
      typed += sentence[static_cast<std::size_t>(at) % sentence.size()];
    }
  }
  std::string bytes = EncodeTyped(typed).bytes;
  bytes[bytes.size() / 2] = 24;  // {Up}
  return bytes;
}

void BM_LayOut(benchmark::State& state) {
  const GameFont font = Font(Table(20));
  const std::string bytes = Text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const GameTextLayout layout(font, bytes, {});
    benchmark::DoNotOptimize(layout.Placements());
  }
}

// A store that changes the button glyph: the new font is made from the table (only the
// stored entry's record made again, as the preview does), the one line that uses it is laid
// out again and placed.
void BM_StoreRedoesOneLine(benchmark::State& state) {
  GlyphTable table = Table(20);
  const ParameterTexts fields;
  GameTextLayout layout(Font(table), Text(static_cast<int>(state.range(0))), {});
  std::vector<GamePlacedGlyph> placed;
  std::int16_t width = 20;
  for (auto _ : state) {
    width = static_cast<std::int16_t>(width == 20 ? 30 : 20);
    table.At(kChangedEntry).width = width;
    const GameFontResult font = RebuildGameFont(layout.Font(), table, fields, kChangedEntry);
    placed.clear();
    for (int line : layout.Update(*font.font).redone) layout.PlaceLine(line, placed);
    benchmark::DoNotOptimize(placed.data());
  }
}

// The same with the font already made: the layout's own share.
void BM_RedoOneLine(benchmark::State& state) {
  const GameFont fonts[2] = {Font(Table(20)), Font(Table(30))};
  GameTextLayout layout(fonts[0], Text(static_cast<int>(state.range(0))), {});
  std::vector<GamePlacedGlyph> placed;
  int which = 0;
  for (auto _ : state) {
    which ^= 1;
    placed.clear();
    for (int line : layout.Update(fonts[which]).redone) layout.PlaceLine(line, placed);
    benchmark::DoNotOptimize(placed.data());
  }
}

// Bare baseline: the same text laid out in plain loops, line by line: one pass over the
// line's bytes adding the scaled widths and taking the extents (GetStringLength), the line
// placed below the one before, and one pass giving each glyph's screen rectangle and its top
// and bottom shade (from a table of the game's shades made once).
struct BareGlyph {
  GameRect rect;
  Rgb top;
  Rgb bottom;
};

void BM_BareLayOut(benchmark::State& state) {
  const GameFont font = Font(Table(20));
  const std::string bytes = Text(static_cast<int>(state.range(0)));
  Rgb shades[kShadeSteps];
  for (int step = 0; step < kShadeSteps; ++step) shades[step] = ShadeStep(0, step);
  std::vector<BareGlyph> rects;
  const auto entryOf = [](unsigned char byte) { return byte < 32 ? byte - 20 + 94 : byte - 33; };
  for (auto _ : state) {
    rects.clear();
    rects.reserve(bytes.size());
    int y = 8;
    int bottomAbove = 0;
    for (std::size_t start = 0; start < bytes.size();) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      int length = 0;
      int top = 1024;
      int bottom = -1024;
      for (std::size_t at = start; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == ' ') {
          length += font.BlankWidth();
          continue;
        }
        const GameGlyph& glyph = font.Glyph(entryOf(byte));
        length += glyph.screenWidth;
        top = std::min<int>(top, glyph.screenYOffset);
        bottom = std::max<int>(bottom, glyph.screenYOffset + glyph.screenHeight);
      }
      y += start == 0 ? -top : bottomAbove - top + 2;
      bottomAbove = bottom;
      int x = 8;
      for (std::size_t at = start; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == ' ') {
          x += font.BlankWidth();
          continue;
        }
        const GameGlyph& glyph = font.Glyph(entryOf(byte));
        const int glyphTop = y + glyph.screenYOffset;
        rects.push_back({{x, glyphTop, x + glyph.screenWidth, glyphTop + glyph.screenHeight},
                         shades[glyph.topShade & 15],
                         shades[glyph.bottomShade & 15]});
        x += glyph.screenWidth;
      }
      benchmark::DoNotOptimize(length);
      start = end + 1;
    }
    benchmark::DoNotOptimize(rects.data());
  }
}

BENCHMARK(BM_BareLayOut)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_LayOut)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RedoOneLine)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StoreRedoesOneLine)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
