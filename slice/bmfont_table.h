#pragma once

#include <vector>

#include "slice/bmfont_file.h"
#include "slice/slice_result.h"

namespace tesnik {

// Where the font's page lies on the game's 256 x 256 page.
enum class BmFontPlacement {
  Stretched,  // scaled to cover the whole page, whatever its size
  TopLeft,    // unscaled at the top left, one pixel a canvas unit; what lies beyond is cut off
};

// The table a bitmap font gives: the rectangle and baseline of each entry its characters
// reach, and what the game will show differently.
struct BmFontTable {
  // One proposal per entry that a character gives, in entry order, each with its baseline;
  // the problems are sentences about characters that gave no rectangle or a doubtful one.
  SliceResult result;
  // Characters that no entry takes (the blank aside), in the file's order.
  std::vector<long long> ignored;
  // Entries whose character advances the pen by more than a pixel of the game's 256 x 256 page
  // more or less than its width (the padding out): the game advances by the rectangle's width,
  // so spacing will differ in the game.
  std::vector<int> spacingDiffers;
  // Entries drawn from a character (0..93) that the font does not give.
  std::vector<int> uncut;
  // The padding taken out of every cut: the font's declared one.
  BmFontPadding padding;
};

// Maps the font's characters on page 0 to entries (GlyphCharacters) and makes their rectangles:
// each character's x, y, width and height on the page of pageWidth x pageHeight pixels, less
// the font's padding on each side, in the canvas units that cover those pixels where the page
// is placed. Baselines put every glyph on one writing line as the game draws it; the marks over
// letters are placed from the top of the "x" (see sheet_baselines.h). A page whose size is not
// the font's scaleW x scaleH is measured as it is, and a problem says so.
BmFontTable MakeBmFontTable(const BmFontFile& font, int pageWidth, int pageHeight,
                            BmFontPlacement placement = BmFontPlacement::Stretched);

// The same on a page of the size the font gives.
inline BmFontTable MakeBmFontTable(const BmFontFile& font) {
  return MakeBmFontTable(font, font.scaleW, font.scaleH);
}

}  // namespace tesnik
