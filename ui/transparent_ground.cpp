/*
 * Judges a picture's ink tone from its pixels, picks the ground to draw beneath it, gives that
 * ground's colour at each pixel, and maps grounds to and from the words kept in the settings.
 */
#include "ui/transparent_ground.h"

namespace tesnik {

namespace {
// Listed in GroundChoice's order, because GroundName indexes this array by the enum's value.
constexpr std::string_view kNames[] = {"checkerboard", "dark", "light"};
}  // namespace

PictureInk InkOf(const PixelView& view) {
  if (!view.hasAlpha || view.Empty()) return PictureInk::Opaque;
  bool transparent = false;
  std::uint64_t alphaSum = 0;
  std::uint64_t lumaSum = 0;  // each pixel's luma (0..255) times its alpha
  for (int y = 0; y < view.height; ++y) {
    const std::uint32_t* row = view.Row(y);
    for (int x = 0; x < view.width; ++x) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t alpha = pixel >> 24;
      transparent |= alpha != 0xFF;
      // The weights add up to 256, so the shift keeps luma within 0..255: pure white gives
      // (255*256)>>8 = 255.
      const std::uint32_t luma = (((pixel >> 16) & 0xFF) * 77 + ((pixel >> 8) & 0xFF) * 150 + (pixel & 0xFF) * 29) >> 8;
      alphaSum += alpha;
      lumaSum += luma * alpha;
    }
  }
  if (!transparent) return PictureInk::Opaque;
  // Every pixel fully transparent: there is no ink to contrast with.
  if (alphaSum == 0) return PictureInk::Clear;
  // Alpha-weighted mean luma of at least 128 counts as light; a single pixel of luma 200 and alpha
  // 255 gives Light.
  return lumaSum >= 128 * alphaSum ? PictureInk::Light : PictureInk::Dark;
}

std::optional<GroundChoice> GroundFor(std::optional<GroundChoice> chosen, PictureInk ink) {
  if (ink == PictureInk::Opaque) return std::nullopt;
  if (chosen) return chosen;
  switch (ink) {
    case PictureInk::Light:
      return GroundChoice::Dark;
    case PictureInk::Dark:
      return GroundChoice::Light;
    default:
      return GroundChoice::Checkerboard;
  }
}

std::uint32_t GroundColourAt(GroundChoice ground, int x, int y) {
  switch (ground) {
    case GroundChoice::Dark:
      return kDarkGroundColour;
    case GroundChoice::Light:
      return kLightGroundColour;
    default:
      // Cells alternate by cell index: (9, 0) lies in cells 1 and 0, an odd sum, so it is dark
      // grey.
      return (x / kCheckerCell + y / kCheckerCell) % 2 == 0 ? kCheckerLightColour : kCheckerDarkColour;
  }
}

std::string_view GroundName(GroundChoice ground) { return kNames[static_cast<int>(ground)]; }

std::optional<GroundChoice> GroundNamed(std::string_view name) {
  for (GroundChoice ground : kGroundChoices) {
    if (GroundName(ground) == name) return ground;
  }
  return std::nullopt;
}

}  // namespace tesnik
