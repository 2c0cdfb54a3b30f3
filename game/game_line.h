#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/game_font.h"

namespace tesnik {

// What GetStringLength gives a line with nothing to measure: the line lands about 1024
// pixels away from where it belongs.
inline constexpr int kEmptyLineTop = 1024;
inline constexpr int kEmptyLineBottom = -1024;

// A glyph the game draws in a line, relative to where the line's pen starts and to its
// writing position. Its size comes from the font when it is placed.
struct LineGlyph {
  int entry = 0;
  int penX = 0;      // DrawChar's x minus the line's start
  int writingY = 0;  // DrawChar's y minus the line's: 0, or the base glyph's YOffset' for an accent
  std::uint8_t colour = 0;  // 0..9; bytes 11 to 19 select 10..18, which the game does not have
  friend bool operator==(const LineGlyph&, const LineGlyph&) = default;
};

// A byte the game draws from a record outside the table (a code above 173, or an accent code
// whose pair is blank: PrintString looks it up past the end of its tables): what it draws and
// how far it moves the pen are unknown. The line leaves a gap of a blank's width there.
struct LineGap {
  int penX = 0;
  int width = 0;
  std::uint8_t code = 0;
  friend bool operator==(const LineGap&, const LineGap&) = default;
};

// One line of a game string (the bytes between two line breaks), laid out by the rules of
// the game's PrintString (the glyphs) and GetStringLength (length and extent).
struct GameLine {
  std::vector<LineGlyph> glyphs;
  int length = 0;  // what centring and right-justifying measure
  int top = kEmptyLineTop;  // the smallest YOffset' of the line (-12 at most with a tab)
  int bottom = kEmptyLineBottom;  // the largest YOffset' + h' (2 at least with a tab)
  std::uint8_t colourIn = 0;  // the colour at the line's start and after its last colour byte
  std::uint8_t colourOut = 0;
  EntrySet entries;  // every entry the line draws or measures
  std::vector<int> notCut;  // entries drawn whose table entry has no rectangle, once each
  std::vector<std::uint8_t> undrawable;  // codes the game cannot draw, once each
  std::vector<LineGap> gaps;  // where the game draws a record from outside the table
  // What the glyphs cover across, from the pen's start: PrintString draws the letters from 128
  // up and moves past them though GetStringLength leaves them out of the length, so a line
  // can be drawn far wider (or narrower) than it measures. Empty (left == right) when no glyph
  // with an area is drawn.
  int drawnLeft = 0;
  int drawnRight = 0;
  int penEnd = 0;  // where the pen stands after the line

  bool Drawn() const { return drawnRight > drawnLeft; }

  // False when GetStringLength found nothing to measure (no glyph, no tab).
  bool HasExtent() const { return top != kEmptyLineTop; }
  friend bool operator==(const GameLine&, const GameLine&) = default;
};

// Lays out one line (its bytes without the line break) from `colour`; `small` is the game's
// small text, whose glyphs advance by w' - w'/4 and whose blanks by 6.
GameLine LayOutLine(const GameFont& font, std::string_view bytes, std::uint8_t colour, bool small);
// The same into `line`, whose storage is reused.
void LayOutLine(const GameFont& font, std::string_view bytes, std::uint8_t colour, bool small, GameLine& line);

}  // namespace tesnik
