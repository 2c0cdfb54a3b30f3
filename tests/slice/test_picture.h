/*
 * Gives tests a picture they own, built as a flat row-major buffer of 32-bit pixels filled with a
 * ground colour. Inclusive boxes are painted into it, and it is lent to slicing code as a
 * PixelView whose row stride equals its width.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "slice/pixel_view.h"
#include "slice/unit_rect.h"

namespace tesnik {

// A picture owned by a test, drawn with filled boxes of pixels.
class TestPicture {
 public:
  TestPicture(int width, int height, std::uint32_t ground = 0xFFFFFFFFu, bool hasAlpha = false)
      : width_(width), height_(height), hasAlpha_(hasAlpha),
        pixels_(static_cast<std::size_t>(width) * height, ground) {}

  // Both corners are inclusive and are not clipped, so the box must lie within the picture.
  TestPicture& Fill(const PixelBox& box, std::uint32_t colour = 0xFF000000u) {
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
      }
    }
    return *this;
  }
  TestPicture& Dot(int x, int y, std::uint32_t colour = 0xFF000000u) {
    return Fill({x, y, x, y}, colour);
  }

  // The view borrows pixels_ and is valid only while this picture lives.
  PixelView View() const { return {width_, height_, pixels_.data(), width_, hasAlpha_}; }

 private:
  int width_;
  int height_;
  bool hasAlpha_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace tesnik
