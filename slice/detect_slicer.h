#pragma once

#include "slice/ink.h"
#include "slice/pixel_view.h"
#include "slice/sheet_baselines.h"
#include "slice/slice_result.h"

namespace tesnik {

struct DetectSettings {
  int first = 0;  // list index of the character the first glyph found is given to
  BaselineSettings baselines;
};

// Finds the glyphs of a sheet without a grid: ink regions, merged into glyphs, taken row by
// row, left to right, and given to the characters in list order.
SliceResult SliceDetect(const PixelView& view, const DetectSettings& detect,
                        const InkSettings& ink);

// The glyphs of the picture in pixels, one inner list per text row, rows top to bottom and
// glyphs left to right. SliceDetect assigns these.
std::vector<std::vector<PixelBox>> FindGlyphRows(const PixelView& view, const InkSettings& ink);

}  // namespace tesnik
