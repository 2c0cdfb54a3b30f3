// The string checks: checking 3,000 strings from scratch against a bare loop that measures
// them (one pass over the bytes adding the scaled widths and taking the extents, as
// GetStringLength does), and a store of one entry with the strings open against the same
// store alone and the bare measure of the strings that use the entry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/game_font.h"
#include "game/game_string.h"
#include "game/string_check.h"
#include "bench/varied_table.h"

namespace {

using namespace tesnik;

constexpr int kStrings = 3000;
constexpr int kStoredEntry = 'k' - '!';  // a letter a few strings use

GlyphTable Table() {
  return tesnik::bench::VariedTable();
}

ParameterTexts Fields() {
  ParameterTexts state;
  state.Resolution1 = "240";
  state.Resolution2 = "512";
  return state;
}

GameFont Font(const GlyphTable& table) { return *BuildGameFont(table, Fields(), {640, 480}).font; }

// Strings of 8 to 120 bytes as a language file holds them: words, now and then an accented
// letter, a second line or a button.
std::vector<std::string> Strings() {
  const std::u32string words = U"Lara found the ancient \u00E9t\u00E9 key near Karnak's temple gate; press {Cross} to "
                               U"use it. Sph\u00EFnx, tomb, Se\u00F1or, jump! ";
  const std::string bytes = EncodeTyped(words).bytes;
  std::vector<std::string> strings;
  unsigned seed = 12345;
  for (int at = 0; at < kStrings; ++at) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t length = 8 + (seed >> 16) % 113;
    std::string string;
    for (std::size_t i = 0; string.size() < length; ++i) string += bytes[(seed + i) % bytes.size()];
    if (seed % 5 == 0) string[length / 2] = '\n';
    strings.push_back(std::move(string));
  }
  return strings;
}

// The bare measure: one pass over a string's bytes, the widest line's length.
int BareWidest(const GameFont& font, const std::string& bytes) {
  int widest = 0;
  int length = 0;
  int top = 1024;
  int bottom = -1024;
  for (const char character : bytes) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte == '\n') {
      widest = std::max(widest, length);
      length = 0;
      continue;
    }
    if (byte == ' ') {
      length += font.BlankWidth();
      continue;
    }
    if (byte < 20 || byte >= 128) continue;
    const GameGlyph& glyph = font.Glyph(byte < 32 ? byte - 20 + 94 : byte - 33);
    length += glyph.screenWidth;
    top = std::min<int>(top, glyph.screenYOffset);
    bottom = std::max<int>(bottom, glyph.screenYOffset + glyph.screenHeight);
  }
  benchmark::DoNotOptimize(top + bottom);
  return std::max(widest, length);
}

void BM_BareMeasureAll(benchmark::State& state) {
  const GameFont font = Font(Table());
  const std::vector<std::string> strings = Strings();
  for (auto _ : state) {
    int sum = 0;
    for (const std::string& string : strings) sum += BareWidest(font, string);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_CheckAll(benchmark::State& state) {
  const GameFont font = Font(Table());
  const std::vector<std::string> strings = Strings();
  std::optional<StringChecks> checks;
  for (auto _ : state) {
    // The strings are the file's: handing them over and freeing them are not the check.
    state.PauseTiming();
    checks.reset();
    std::vector<std::string> copy = strings;
    state.ResumeTiming();
    checks.emplace(std::move(copy), font);
    benchmark::DoNotOptimize(checks->WithProblems());
  }
}

// A store with the strings closed: the font made again for the stored entry.
void BM_Store(benchmark::State& state) {
  GlyphTable table = Table();
  GameFont font = Font(table);
  const ParameterTexts fields = Fields();
  std::int16_t width = 9;
  for (auto _ : state) {
    width = static_cast<std::int16_t>(width == 9 ? 14 : 9);
    table.At(kStoredEntry).width = width;
    font = *RebuildGameFont(font, table, fields, kStoredEntry).font;
    benchmark::DoNotOptimize(font.Glyph(kStoredEntry).screenWidth);
  }
}

// The same store with the 3,000 strings open.
void BM_StoreWithStrings(benchmark::State& state) {
  GlyphTable table = Table();
  GameFont font = Font(table);
  const ParameterTexts fields = Fields();
  StringChecks checks(Strings(), font);
  state.counters["strings checked again"] = static_cast<double>(checks.StringsUsing(kStoredEntry).size());
  std::int16_t width = 9;
  for (auto _ : state) {
    width = static_cast<std::int16_t>(width == 9 ? 14 : 9);
    table.At(kStoredEntry).width = width;
    font = *RebuildGameFont(font, table, fields, kStoredEntry).font;
    benchmark::DoNotOptimize(checks.Update(font).size());
  }
}

// Bare: measuring the strings that use the stored entry.
void BM_BareMeasureUsers(benchmark::State& state) {
  const GameFont font = Font(Table());
  const std::vector<std::string> strings = Strings();
  const StringChecks checks(strings, font);
  std::vector<std::string> users;
  for (const int string : checks.StringsUsing(kStoredEntry)) users.push_back(strings[static_cast<std::size_t>(string)]);
  for (auto _ : state) {
    int sum = 0;
    for (const std::string& string : users) sum += BareWidest(font, string);
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_BareMeasureAll);
BENCHMARK(BM_CheckAll);
BENCHMARK(BM_Store);
BENCHMARK(BM_BareMeasureUsers);
BENCHMARK(BM_StoreWithStrings);

}  // namespace

BENCHMARK_MAIN();
