/*
 * Builds one proposal per character from a sheet of equal cells. It walks the cells from `first`
 * in reading order, clips each to the canvas, can shrink it to its ink, and finally hands the rows
 * to ProposeSheetBaselines. Bad cells become problem sentences; only the three opening checks end
 * the pass with no proposals.
 */
#include "slice/grid_slicer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/glyph_catalogue.h"
#include "slice/fit_to_ink.h"

namespace tesnik {

namespace {
std::string Quoted(int index) { return "'" + CharacterName(index) + "'"; }

// Cell coordinates may be far off the canvas; keep them in range before they reach int.
int Clamped(std::int64_t value) {
  // The ±2^20 bound lies far off the canvas, so a clamped coordinate is clipped or rejected by
  // ClampToCanvas just as the true one would be.
  return static_cast<int>(std::clamp<std::int64_t>(value, -(1 << 20), 1 << 20));
}
}  // namespace

SliceResult SliceGrid(const PixelView& view, const GridSettings& grid, const InkSettings& ink) {
  SliceResult result;
  if (view.Empty()) {
    result.problems.push_back("There is no picture to slice.");
    return result;
  }
  if (grid.cellWidth < 1 || grid.cellHeight < 1 || grid.columns < 1) {
    result.problems.push_back(
        "Cell width, cell height and columns must each be at least 1.");
    return result;
  }
  if (grid.first < 0 || grid.first >= GlyphTable::kCount) {
    result.problems.push_back("The first character must be one of the " + std::to_string(GlyphTable::kCount) + " in the list.");
    return result;
  }
  const int left = GlyphTable::kCount - grid.first;
  int count = grid.count.value_or(left);
  if (count < 0) count = 0;
  // Too large a count is trimmed and reported, but slicing goes on. A negative count gives no
  // proposals.
  if (count > left) {
    result.problems.push_back("Only " + std::to_string(left) + " characters follow from " +
                              Quoted(grid.first) + " on; the grid fills those.");
    count = left;
  }

  std::vector<int> rowOf;
  for (int k = 0; k < count; ++k) {
    const int index = grid.first + k;
    // With 16 columns, k = 17 lands at column 1, row 1.
    const int column = k % grid.columns;
    const int row = k / grid.columns;
    UnitRect cell;
    cell.left = Clamped(grid.originX + std::int64_t{column} * grid.cellWidth);
    cell.top = Clamped(grid.originY + std::int64_t{row} * grid.cellHeight);
    cell.right = Clamped(std::int64_t{cell.left} + grid.cellWidth - 1);
    cell.bottom = Clamped(std::int64_t{cell.top} + grid.cellHeight - 1);
    // A cell partly off the canvas keeps its clipped part; only a cell wholly off it is skipped.
    if (!ClampToCanvas(cell)) {
      result.problems.push_back("The cell for " + Quoted(index) + " lies outside the picture.");
      continue;
    }
    UnitRect rect = cell;
    if (grid.trimToInk) {
      const std::optional<UnitRect> fit = FitToInk(view, cell, ink);
      if (!fit) {
        result.problems.push_back("Empty cell for " + Quoted(index) + ".");
        continue;
      }
      rect = *fit;
    }
    result.proposals.push_back({index, rect, std::nullopt});
    // rowOf stays parallel to proposals, since skipped cells add to neither. It holds the grid
    // row, which groups glyphs for the writing line.
    rowOf.push_back(row);
  }
  ProposeSheetBaselines(result.proposals, rowOf, grid.baselines);
  return result;
}

}  // namespace tesnik
