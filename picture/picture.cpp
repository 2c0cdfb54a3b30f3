/*
 * Converts between a Picture's 0xAARRGGBB pixels and R, G, B, A byte order, into a new buffer or
 * in place.
 */
#include "picture/picture.h"

#include <cstring>

namespace tesnik {

std::vector<std::uint8_t> RgbaBytes(const Picture& picture) {
  std::vector<std::uint8_t> bytes(picture.pixels.size() * 4);
  std::uint8_t* out = bytes.data();
  for (const std::uint32_t pixel : picture.pixels) {
    // Red lies in bits 16 to 23, so pixel 0x80FF0000 becomes bytes FF 00 00 80.
    out[0] = static_cast<std::uint8_t>(pixel >> 16);
    out[1] = static_cast<std::uint8_t>(pixel >> 8);
    out[2] = static_cast<std::uint8_t>(pixel);
    out[3] = static_cast<std::uint8_t>(pixel >> 24);
    out += 4;
  }
  return bytes;
}

namespace {

std::uint32_t PixelFromRgba(const std::uint8_t* rgba) {
  return static_cast<std::uint32_t>(rgba[3]) << 24 | static_cast<std::uint32_t>(rgba[0]) << 16 |
         static_cast<std::uint32_t>(rgba[1]) << 8 | rgba[2];
}

}  // namespace

std::vector<std::uint32_t> PixelsFromRgba(const std::uint8_t* rgba, std::size_t count) {
  std::vector<std::uint32_t> pixels(count);
  for (std::uint32_t& pixel : pixels) {
    pixel = PixelFromRgba(rgba);
    rgba += 4;
  }
  return pixels;
}

void PixelsFromRgbaInPlace(std::span<std::uint32_t> pixels) {
  for (std::uint32_t& pixel : pixels) {
    std::uint8_t rgba[4];
    // The word's memory holds the four bytes as they were read, so memcpy gets them in R, G, B, A
    // order before the pixel is rebuilt in the same place.
    std::memcpy(rgba, &pixel, sizeof rgba);
    pixel = PixelFromRgba(rgba);
  }
}

}  // namespace tesnik
