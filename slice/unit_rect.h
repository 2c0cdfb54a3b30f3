#pragma once

#include <algorithm>
#include <cstdint>

#include "core/glyph_table.h"

namespace tesnik {


// A rectangle of picture pixels, both ends included.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool Empty() const { return right < left || bottom < top; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  void Include(const PixelBox& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// A rectangle of canvas units, both ends included: what a drag from (left, top) to
// (right, bottom) covers.
struct UnitRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // The form the glyph table keeps: the patch adds one to width and height.
  GlyphEntry ToEntry(std::int16_t baseline = 0) const {
    return GlyphEntry{left / 255.0, top / 255.0, static_cast<std::int16_t>(right - left),
                      static_cast<std::int16_t>(bottom - top), baseline};
  }
  friend bool operator==(const UnitRect&, const UnitRect&) = default;
};

// The units pixels first..last (of size pixels across) touch: pixel p covers units
// floor(p*256/size) .. ceil((p+1)*256/size)-1, so a rectangle made of them never cuts ink.
inline void UnitsOfPixels(int first, int last, int size, int& unitFirst, int& unitLast) {
  const std::int64_t n = kCanvasUnits;
  unitFirst = static_cast<int>(first * n / size);
  unitLast = static_cast<int>(((last + 1) * n + size - 1) / size - 1);
}

// The pixels (of size pixels across) that touch units first..last, clamped to the picture.
inline void PixelsOfUnits(int first, int last, int size, int& pixelFirst, int& pixelLast) {
  const std::int64_t n = kCanvasUnits;
  pixelFirst = static_cast<int>(std::int64_t{first} * size / n);
  pixelLast = static_cast<int>(((std::int64_t{last} + 1) * size + n - 1) / n - 1);
  pixelFirst = std::clamp(pixelFirst, 0, size - 1);
  pixelLast = std::clamp(pixelLast, 0, size - 1);
}

inline UnitRect UnitsOfBox(const PixelBox& box, int width, int height) {
  UnitRect rect;
  UnitsOfPixels(box.left, box.right, width, rect.left, rect.right);
  UnitsOfPixels(box.top, box.bottom, height, rect.top, rect.bottom);
  return rect;
}

// The pixels of a region given in canvas units; the region must lie on the canvas.
inline PixelBox BoxOfUnits(const UnitRect& rect, int width, int height) {
  PixelBox box;
  PixelsOfUnits(rect.left, rect.right, width, box.left, box.right);
  PixelsOfUnits(rect.top, rect.bottom, height, box.top, box.bottom);
  return box;
}

// The part of a region that lies on the canvas, if any.
inline bool ClampToCanvas(UnitRect& rect) {
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.right = std::min(rect.right, kCanvasUnits - 1);
  rect.bottom = std::min(rect.bottom, kCanvasUnits - 1);
  return rect.left <= rect.right && rect.top <= rect.bottom;
}

}  // namespace tesnik
