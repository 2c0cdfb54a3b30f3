#pragma once

#include <cstdint>
#include <vector>

#include "slice/slice_result.h"

namespace tesnik {

// A baseline is the offset, in canvas units, of a glyph's top from the writing position: the game
// draws a glyph from y + YOffset down (DrawChar in its text.cpp). Its own capitals end 2 units
// below the writing position ("A": YOffset -11, height 13), so ink that ends on a font's writing
// line ends kCapitalDrop units below it.
inline constexpr int kCapitalDrop = 2;

// The baseline of a glyph whose rectangle starts at unit row `top`, when its writing line is the
// edge above unit row `line` (so ink standing on it ends with row line - 1) and ink standing on
// the line ends `drop` units below the writing position; clamped to 16 bits.
std::int16_t BaselineOnLine(long long top, long long line, long long drop = kCapitalDrop);

// The baseline of a mark the game sets over a letter: it draws the mark from the letter's top
// (PrintString in its text.cpp adds the letter's YOffset to the mark's), so a mark keeps its
// place over a lowercase letter when its baseline is its own on the writing line less that of
// a letter whose top is the x-height ("x"). Clamped to 16 bits.
std::int16_t MarkBaseline(long long markOnLine, long long letterOnLine);

// Sets the marks over letters (entries 58..63) among `proposals` over the "x" (entry 87) by
// MarkBaseline, each proposal's baseline being its own on the writing line. False when a mark
// is there but no "x" with a baseline: the marks then keep their place on the line.
bool SetMarksOverLetterX(std::vector<Proposal>& proposals);

struct BaselineSettings {
  bool fromSheet = true;  // propose baselines from the rows of the sheet
  int offset = 0;         // added to every proposed baseline
};

// Gives every proposal the baseline that puts its row's writing line on the alignment
// panel's baseline marker, so each glyph keeps the height it has on the sheet.
// rowOf[i] names the text row of proposals[i]. With fromSheet off nothing is proposed.
void ProposeSheetBaselines(std::vector<Proposal>& proposals, const std::vector<int>& rowOf,
                           const BaselineSettings& settings);

}  // namespace tesnik
