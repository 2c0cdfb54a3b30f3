// Feeds arbitrary bytes to the command line's picture path as `font-pc` takes a picture file:
// decoding, the sheet's ground colour, the transparency and the scaling to the font page, and
// both encoders. Whatever is decoded must be within the size limit and hold all its pixels;
// the page must be 256 x 256 and give the font.pc's bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "game/font_page.h"
#include "game/font_page_export.h"
#include "picture/picture_check.h"
#include "picture/picture_codec.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tesnik::Picture picture;
  try {
    picture = tesnik::DecodePicture(std::span(data, size));
  } catch (const tesnik::PictureRefused&) {
    return 0;
  }
  Require(picture.width > 0 && picture.height > 0 && picture.width <= tesnik::kMaxPictureSide &&
          picture.height <= tesnik::kMaxPictureSide);
  Require(picture.pixels.size() == static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));

  // The last byte picks the choices, so that every way through the export is taken.
  const std::uint8_t pick = data[size - 1];
  tesnik::FontPageChoices choices;
  choices.groundTransparent = (pick & 1) != 0;
  choices.blackTransparent = (pick & 2) != 0;
  choices.scale = (pick & 4) != 0 ? tesnik::ScaleFilter::Nearest : tesnik::ScaleFilter::Smooth;
  const std::uint32_t ground = tesnik::SheetGroundColour(picture);
  const tesnik::Picture page = tesnik::FontPageFromPicture(std::move(picture), choices, ground);
  Require(page.width == tesnik::kFontPageSide && page.height == tesnik::kFontPageSide);
  Require(tesnik::EncodeFontPage(page).size() == tesnik::kFontPageBytes);
  Require(!tesnik::EncodePng(page).empty());
  return 0;
}
