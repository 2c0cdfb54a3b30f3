#pragma once

#include <QImage>
#include <cstdint>

#include "slice/pixel_view.h"

namespace tesnik {

// A picture as the slicers read it: 32-bit pixels, converted once per picture. A null
// picture gives an empty view.
class InkPicture {
 public:
  explicit InkPicture(const QImage& picture)
      : argb_(picture.convertToFormat(QImage::Format_ARGB32)), hasAlpha_(picture.hasAlphaChannel()) {}
  PixelView View() const {
    if (argb_.isNull()) return {};
    return {argb_.width(), argb_.height(), reinterpret_cast<const std::uint32_t*>(argb_.constBits()),
            static_cast<int>(argb_.bytesPerLine() / 4), hasAlpha_};
  }

 private:
  QImage argb_;
  bool hasAlpha_;
};

}  // namespace tesnik
