#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tesnik {

// A picture held in memory: pixels 0xAARRGGBB row by row from the top, not premultiplied
// (QImage's ARGB32 layout and the slicers' PixelView). Without an alpha channel every alpha
// byte is 0xFF.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool hasAlpha = false;

  bool operator==(const Picture&) const = default;
};

// The pixels as bytes R, G, B, A, the layout of stb's pictures.
std::vector<std::uint8_t> RgbaBytes(const Picture& picture);

// Pixels 0xAARRGGBB from `count` pixels of bytes R, G, B, A.
std::vector<std::uint32_t> PixelsFromRgba(const std::uint8_t* rgba, std::size_t count);

// The same where the bytes R, G, B, A lie in `pixels` themselves: each pixel is rewritten in place.
void PixelsFromRgbaInPlace(std::span<std::uint32_t> pixels);

}  // namespace tesnik
