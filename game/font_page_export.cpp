/*
 * Builds the square font page from a picture. FontPageFromPicture makes a picture without alpha
 * opaque, optionally clears the ground colour and pure black to alpha 0, and then hands it to
 * ScaledToFontPage. ScaledToFontPage checks the pixel count and returns a picture that already has
 * the page size untouched. Any other picture is resampled by either the stb filtered resize or a
 * nearest pick at each target pixel's centre.
 */
#include "game/font_page_export.h"

#include <stb/stb_image_resize.h>

#include <bit>
#include <stdexcept>
#include <utility>

#include "game/font_page.h"
#include "slice/ink.h"
#include "slice/pixel_view.h"

namespace tesnik {

namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

// The pixels 0xAARRGGBB lie in memory as the bytes B, G, R, A: scaled as they lie, with the
// alpha in the fourth byte, they need no copy in another byte order.
static_assert(std::endian::native == std::endian::little);

Picture SmoothScaled(const Picture& picture) {
  Picture scaled{kFontPageSide, kFontPageSide,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(kFontPageSide) * kFontPageSide), picture.hasAlpha};
  constexpr int kAlphaChannel = 3;
  // Strides of 0 tell stb the rows are packed. Channel 3 is given as alpha with no flags, so stb
  // weights colour by alpha while filtering.
  if (!stbir_resize_uint8_generic(reinterpret_cast<const unsigned char*>(picture.pixels.data()), picture.width,
                                  picture.height, 0, reinterpret_cast<unsigned char*>(scaled.pixels.data()),
                                  kFontPageSide, kFontPageSide, 0, 4, kAlphaChannel, 0, STBIR_EDGE_CLAMP,
                                  STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr)) {
    throw std::runtime_error("The picture could not be scaled.");
  }
  return scaled;
}

Picture NearestScaled(const Picture& picture) {
  Picture result{kFontPageSide, kFontPageSide,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(kFontPageSide) * kFontPageSide),
                 picture.hasAlpha};
  for (int y = 0; y < kFontPageSide; ++y) {
    // Picks the source row under the target row's centre, in 64 bits so the product cannot
    // overflow. With a side of 256 and a height of 100, row 0 maps to 100 / 512 = 0 and row 255 to
    // 51100 / 512 = 99, so the index stays below the height.
    const std::size_t row = static_cast<std::size_t>((2 * y + 1) * static_cast<std::int64_t>(picture.height) /
                                                     (2 * kFontPageSide)) *
                            static_cast<std::size_t>(picture.width);
    for (int x = 0; x < kFontPageSide; ++x) {
      const auto column = static_cast<std::size_t>((2 * x + 1) * static_cast<std::int64_t>(picture.width) /
                                                   (2 * kFontPageSide));
      result.pixels[static_cast<std::size_t>(y) * kFontPageSide + static_cast<std::size_t>(x)] =
          picture.pixels[row + column];
    }
  }
  return result;
}

}  // namespace

Picture ScaledToFontPage(Picture picture, ScaleFilter filter) {
  // The size check guards both scalers, which index the pixels as width x height.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    throw std::invalid_argument("The picture has no pixels.");
  }
  // A picture already at page size skips resampling entirely, even with the Nearest filter.
  if (picture.width == kFontPageSide && picture.height == kFontPageSide) return picture;
  return filter == ScaleFilter::Smooth ? SmoothScaled(picture) : NearestScaled(picture);
}

void MakeTransparent(Picture& picture, std::uint32_t colour) {
  for (std::uint32_t& pixel : picture.pixels) {
    // Only the colour bits are compared, and clearing just the alpha byte keeps the colour.
    if ((pixel & kColourBits) == (colour & kColourBits)) pixel &= kColourBits;
  }
  picture.hasAlpha = true;
}

std::uint32_t SheetGroundColour(const Picture& picture) {
  const PixelView view{picture.width, picture.height, picture.pixels.data(), picture.width, picture.hasAlpha};
  return BackgroundColour(view, PixelBox{0, 0, picture.width - 1, picture.height - 1});
}

Picture FontPageFromPicture(Picture picture, const FontPageChoices& choices, std::uint32_t ground) {
  // A picture with its own alpha ignores both transparency choices.
  if (picture.hasAlpha) return ScaledToFontPage(std::move(picture), choices.scale);
  // Opacity must be set first, or these writes would undo the alpha-0 marks made below.
  for (std::uint32_t& pixel : picture.pixels) pixel |= kOpaque;
  if (choices.groundTransparent) MakeTransparent(picture, ground);
  if (choices.blackTransparent) MakeTransparent(picture, 0);
  return ScaledToFontPage(std::move(picture), choices.scale);
}

}  // namespace tesnik
