#pragma once

#include <array>
#include <functional>
#include <optional>

#include "core/glyph_table.h"
#include "slice/unit_rect.h"

namespace tesnik {

// A glyph's size in pixels of the font page.
struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// One size per table entry; an absent size (or one with no width or height) is a glyph that
// is left uncut.
using GlyphSizes = std::array<std::optional<PixelSize>, GlyphTable::kCount>;

// Where the glyphs went on the page.
struct PackedPage {
  bool fits = true;
  // The first entry that found no room, when the glyphs do not fit.
  std::optional<int> firstMisfit;
  // The place of every glyph that found room.
  std::array<std::optional<PixelBox>, GlyphTable::kCount> boxes{};
  // The rows the glyphs take from the top of the page, the margin below them included.
  int usedHeight = 0;
};

// Packs glyphs onto the 256 x 256 font page in entry order, row by row, left to right; a row
// is as tall as its tallest glyph. The game samples the page with filtering, so `gap` empty
// pixels keep glyphs apart, and the same gap keeps them from every edge of the page (so a
// glyph never borders the texels that the filter reaches across the edge).
class GlyphPacker {
 public:
  static constexpr int kPageSize = 256;
  static constexpr int kDefaultGap = 1;

  explicit GlyphPacker(int gap = kDefaultGap);

  PackedPage Pack(const GlyphSizes& sizes) const;

  // The largest size from first..last whose glyphs fit, asking sizesOf for a size's glyphs
  // about log2(last - first) times; the fit must shrink as the size grows. None when even
  // `first` does not fit (or first > last).
  std::optional<int> LargestFittingSize(int first, int last,
                                        const std::function<GlyphSizes(int)>& sizesOf) const;

 private:
  int gap_;
};

}  // namespace tesnik
