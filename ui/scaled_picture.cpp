#include "ui/scaled_picture.h"

namespace tesnik {

const QPixmap& ScaledPicture::Of(const QImage& picture) {
  const qint64 key = picture.isNull() ? 0 : picture.cacheKey();
  if (key != key_) {
    key_ = key;
    pixmap_ = picture.isNull() ? QPixmap()
                               : QPixmap::fromImage(picture.scaled(size_, Qt::IgnoreAspectRatio,
                                                                   Qt::FastTransformation));
  }
  return pixmap_;
}

}  // namespace tesnik
