#pragma once

#include <cstdint>

namespace tesnik {

// A picture someone else owns: 32-bit pixels 0xAARRGGBB row by row (QImage's ARGB32 layout),
// stride counted in pixels. Without an alpha channel the alpha byte is ignored.
struct PixelView {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;
  int stride = 0;
  bool hasAlpha = false;

  bool Empty() const { return width <= 0 || height <= 0 || pixels == nullptr || stride < width; }
  const std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  std::uint32_t At(int x, int y) const { return Row(y)[x]; }
};

}  // namespace tesnik
