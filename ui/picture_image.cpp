/*
 * Converts between QImage and Picture by copying 32-bit rows: into a Picture through an ARGB32
 * copy, and back into ARGB32 or RGB32 depending on the alpha flag.
 */
#include "ui/picture_image.h"

#include <algorithm>
#include <cstring>

namespace tesnik {

Picture PictureFromImage(const QImage& image) {
  if (image.isNull()) return {};
  // Converting first makes every row 0xAARRGGBB words whatever the source format; hasAlpha still
  // comes from the source image.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Picture picture{argb.width(), argb.height(),
                  std::vector<std::uint32_t>(static_cast<std::size_t>(argb.width()) * static_cast<std::size_t>(argb.height())),
                  image.hasAlphaChannel()};
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    std::copy_n(row, argb.width(), picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb.width());
  }
  return picture;
}

QImage ImageFromPicture(const Picture& picture) {
  // A size mismatch, such as 4 x 4 with only 15 pixels, gives a null image rather than reading
  // past the vector.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    return {};
  }
  QImage image(picture.width, picture.height, picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // Allocation can fail for a large size, and the null image is passed on.
  if (image.isNull()) return {};
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(image.scanLine(y), picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * picture.width,
                static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t));
  }
  return image;
}

}  // namespace tesnik
