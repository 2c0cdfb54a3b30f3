#pragma once

#include <optional>

#include "slice/ink.h"
#include "slice/pixel_view.h"
#include "slice/sheet_baselines.h"
#include "slice/slice_result.h"

namespace tesnik {

// A sheet laid out in equal cells, in canvas units. Cell k (counted from `first`) sits at
// column k % columns, row k / columns.
struct GridSettings {
  int originX = 0;
  int originY = 0;
  int cellWidth = 16;
  int cellHeight = 16;
  int columns = 16;
  int first = 0;                // list index of the character in the first cell
  std::optional<int> count;     // how many characters; none means to the end of the list
  bool trimToInk = true;        // the cell's ink rather than the whole cell
  BaselineSettings baselines;
};

SliceResult SliceGrid(const PixelView& view, const GridSettings& grid, const InkSettings& ink);

}  // namespace tesnik
