#pragma once

#include <cstdint>
#include <optional>

#include "slice/pixel_view.h"
#include "slice/unit_rect.h"

namespace tesnik {

struct InkSettings {
  int tolerance = 24;      // colour distance per channel (0..255) that still counts as ground
  int alphaThreshold = 0;  // with an alpha channel, alpha above this is ink
};

// The most common colour on the border of a region of the picture: the ground the glyphs
// are drawn on. Without an alpha channel the alpha byte is left out (set to 0xFF).
std::uint32_t BackgroundColour(const PixelView& view, const PixelBox& region);

// Decides ink pixel by pixel: alpha above the threshold when the picture has alpha, else a
// channel farther than the tolerance from the ground colour.
class InkTest {
 public:
  InkTest(const PixelView& view, const InkSettings& settings, std::uint32_t background);

  bool operator()(std::uint32_t pixel) const {
    if (hasAlpha_) return static_cast<int>(pixel >> 24) > alphaThreshold_;
    return Far(static_cast<int>((pixel >> 16) & 0xFF), red_) ||
           Far(static_cast<int>((pixel >> 8) & 0xFF), green_) ||
           Far(static_cast<int>(pixel & 0xFF), blue_);
  }

 private:
  bool Far(int value, int ground) const {
    const int d = value - ground;
    return d > tolerance_ || -d > tolerance_;
  }

  bool hasAlpha_;
  int alphaThreshold_;
  int tolerance_;
  int red_;
  int green_;
  int blue_;
};

// The smallest box of pixels holding every ink pixel of the region, if it has any; the ground
// colour is taken from the region's own border.
std::optional<PixelBox> InkBounds(const PixelView& view, const PixelBox& region,
                                  const InkSettings& settings);

}  // namespace tesnik
