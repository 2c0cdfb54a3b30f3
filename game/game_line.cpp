#include "game/game_line.h"

#include <algorithm>
#include <limits>

#include "game/accent_table.h"
#include "game/game_colours.h"
#include "game/game_string.h"

namespace tesnik {

namespace {

constexpr int kTabWidth = 40;
constexpr int kSmallBlankWidth = 6;  // PrintString: a blank in small text
// GetStringLength: a tab reaches at least this high and this low.
constexpr int kTabTop = -12;
constexpr int kTabBottom = 2;
constexpr std::uint8_t kFirstButtonByte = 20;
constexpr int kFirstButtonEntry = 94;
constexpr int kAccentShift = 3;
constexpr int kLeastGap = 2;  // a gap stays in sight whatever the blank's width

template <class Value>
void AddOnce(std::vector<Value>& list, Value value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

GameLine LayOutLine(const GameFont& font, std::string_view bytes, std::uint8_t colour, bool small) {
  GameLine line;
  LayOutLine(font, bytes, colour, small, line);
  return line;
}

void LayOutLine(const GameFont& font, std::string_view bytes, std::uint8_t colour, bool small, GameLine& line) {
  std::vector<LineGlyph> glyphs = std::move(line.glyphs);
  std::vector<int> notCut = std::move(line.notCut);
  std::vector<std::uint8_t> undrawable = std::move(line.undrawable);
  std::vector<LineGap> gaps = std::move(line.gaps);
  glyphs.clear();
  notCut.clear();
  undrawable.clear();
  gaps.clear();
  line = GameLine{std::move(glyphs), 0, kEmptyLineTop, kEmptyLineBottom, colour, colour, {}, std::move(notCut),
                  std::move(undrawable), std::move(gaps)};
  line.glyphs.reserve(bytes.size());
  int pen = 0;
  // PrintString: small text advances by three quarters of a glyph, the quarter cut down.
  const auto advance = [&](const GameGlyph& glyph) {
    return small ? glyph.screenWidth - glyph.screenWidth / 4 : glyph.screenWidth;
  };
  // The measure and what the glyphs cover, kept in locals while the line is laid out (the
  // cover empty while left > right).
  int length = 0;
  int top = kEmptyLineTop;
  int bottom = kEmptyLineBottom;
  int drawnLeft = std::numeric_limits<int>::max();
  int drawnRight = std::numeric_limits<int>::min();
  // In line (it runs for every glyph): the glyph drawn at (x, y) from the pen's start.
  const auto draw = [&](int entry, const GameGlyph& glyph, int x, int y) __attribute__((always_inline)) {
    line.glyphs.push_back({entry, x, y, colour});
    if (glyph.screenWidth != 0 && glyph.screenHeight != 0) {
      drawnLeft = std::min(drawnLeft, std::min(x, x + glyph.screenWidth));
      drawnRight = std::max(drawnRight, std::max(x, x + glyph.screenWidth));
    }
    line.entries[static_cast<std::size_t>(entry)] = true;  // entries come from the tables: in range
    if (!glyph.cut) AddOnce(line.notCut, entry);
  };

  for (const char character : bytes) {
    const auto byte = static_cast<std::uint8_t>(character);
    if (byte == 0) break;  // the end of a C string
    if (byte == kGameBlank) {
      // GetStringLength counts the full blank even for small text, PrintString moves by 6.
      length += font.BlankWidth();
      pen += small ? kSmallBlankWidth : font.BlankWidth();
      continue;
    }
    if (byte == kGameTab) {
      length += kTabWidth;
      top = std::min(top, kTabTop);
      bottom = std::max(bottom, kTabBottom);
      pen += kTabWidth;
      continue;
    }
    if (byte < kFirstButtonByte) {
      // PrintString: bytes below 20 (but the tab and the line break) pick colour byte - 1.
      colour = static_cast<std::uint8_t>(byte - 1);
      if (colour >= kGameColours) AddOnce(line.undrawable, byte);
      continue;
    }
    if (byte >= kFirstAccentCode) {
      // GetStringLength reads its bytes as signed chars: from 128 up they come out negative
      // and are skipped, so accented letters add no length and no extent, and its allowance
      // of 4 pixels above a line with an accent is never reached.
      const auto letter = AccentedLetterOf(byte);
      if (!letter) {
        // A blank pair or a code above 173 reads a record outside the table; GetStringLength
        // skips it as it skips every byte from 128 up.
        AddOnce(line.undrawable, byte);
        // The gap is as wide as a blank of the text's size.
        const int gap = std::max(small ? kSmallBlankWidth : font.BlankWidth(), kLeastGap);
        line.gaps.push_back({pen, gap, byte});
        pen += gap;
        continue;
      }
      const GameGlyph& base = font.Glyph(letter->baseEntry);
      draw(letter->baseEntry, base, pen, 0);
      if (letter->accentEntry) {
        draw(*letter->accentEntry, font.Glyph(*letter->accentEntry), pen + base.screenWidth / 2 - kAccentShift,
             base.screenYOffset);
      }
      pen += advance(base);
      continue;
    }
    // Bytes 20 to 31 are the button glyphs 94 to 105; 33 to 127 the entries byte - 33.
    const int entry = byte < kGameBlank ? byte - kFirstButtonByte + kFirstButtonEntry : byte - '!';
    const GameGlyph& glyph = font.Glyph(entry);
    const int moved = advance(glyph);
    length += moved;
    top = std::min<int>(top, glyph.screenYOffset);
    bottom = std::max(bottom, glyph.screenYOffset + glyph.screenHeight);
    draw(entry, glyph, pen, 0);
    pen += moved;
  }
  line.length = length;
  line.top = top;
  line.bottom = bottom;
  line.colourOut = colour;
  line.penEnd = pen;
  if (drawnRight > drawnLeft) {
    line.drawnLeft = drawnLeft;
    line.drawnRight = drawnRight;
  }
}

}  // namespace tesnik
