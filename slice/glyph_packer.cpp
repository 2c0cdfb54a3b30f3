/*
 * Lays out glyph rectangles on one square page in entry order, shelf by shelf with a gap round
 * each, and binary-searches for the largest size whose glyphs all fit. LargestFittingSize gets the
 * sizes for each tried value from sizesOf and runs Pack on them.
 */
#include "slice/glyph_packer.h"

#include <algorithm>

namespace tesnik {

GlyphPacker::GlyphPacker(int gap) : gap_(std::max(gap, 0)) {}

PackedPage GlyphPacker::Pack(const GlyphSizes& sizes) const {
  PackedPage page;
  const int end = kPageSize - gap_;  // the first column and row a glyph may not reach
  int x = gap_;
  int y = gap_;
  int rowHeight = 0;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    const auto& size = sizes[static_cast<std::size_t>(i)];
    if (!size || size->width <= 0 || size->height <= 0) continue;
    // A new row starts only when the current one already holds a glyph, so a glyph too wide for
    // any row fails below. With gap 2, a glyph 10 wide at x=2 fills columns 2..11, and the next
    // glyph starts at 14.
    if (x + size->width > end && x > gap_) {
      y += rowHeight + gap_;
      x = gap_;
      rowHeight = 0;
    }
    if (x + size->width > end || y + size->height > end) {
      page.fits = false;
      page.firstMisfit = i;
      break;
    }
    page.boxes[static_cast<std::size_t>(i)] =
        PixelBox{x, y, x + size->width - 1, y + size->height - 1};
    x += size->width + gap_;
    rowHeight = std::max(rowHeight, size->height);
  }
  // This counts the last row and the gap under it, also when packing stopped at a misfit.
  page.usedHeight = y + rowHeight + gap_;
  return page;
}

std::optional<int> GlyphPacker::LargestFittingSize(
    int first, int last, const std::function<GlyphSizes(int)>& sizesOf) const {
  std::optional<int> best;
  // Invariant: every size below `first` that was tried fits, every size above `last` does not.
  while (first <= last) {
    // The search assumes that when a size fits, every smaller size fits too; it returns nothing
    // when no size fits or first exceeds last.
    const int middle = first + (last - first) / 2;
    if (Pack(sizesOf(middle)).fits) {
      best = middle;
      first = middle + 1;
    } else {
      last = middle - 1;
    }
  }
  return best;
}

}  // namespace tesnik
