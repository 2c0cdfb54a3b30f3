/*
 * Makes the stretched pixmaps that views draw of a picture, laid over a ground where the picture
 * has transparent pixels. The picture's ink is found once per picture for all views, and each view
 * rebuilds its own pixmap only when the picture or ground changes.
 */
#include "ui/scaled_picture.h"

#include <QPainter>

#include "ui/ink_picture.h"

namespace tesnik {

PictureInk InkOfPicture(const QImage& picture) {
  // A picture without an alpha channel counts as opaque without being scanned.
  if (!picture.hasAlphaChannel()) return PictureInk::Opaque;
  // A single memo for the whole process: switching back and forth between two pictures finds the
  // ink again each time.
  static qint64 lastKey = 0;
  static PictureInk lastInk = PictureInk::Opaque;
  if (picture.cacheKey() != lastKey) {
    lastInk = InkOf(InkPicture(picture).View());
    lastKey = picture.cacheKey();
  }
  return lastInk;
}

QImage OverGround(const QImage& picture, GroundChoice ground) {
  QImage drawn(picture.size(), QImage::Format_RGB32);
  QPainter painter(&drawn);
  if (ground == GroundChoice::Checkerboard) {
    for (int y = 0; y < drawn.height(); y += kCheckerCell) {
      for (int x = 0; x < drawn.width(); x += kCheckerCell) {
        // Each cell takes the ground colour at its top-left corner; cells crossing the right or
        // bottom edge are clipped.
        painter.fillRect(x, y, kCheckerCell, kCheckerCell, QColor::fromRgb(GroundColourAt(ground, x, y)));
      }
    }
  } else {
    drawn.fill(QColor::fromRgb(GroundColourAt(ground, 0, 0)));
  }
  painter.drawImage(0, 0, picture);
  return drawn;
}

bool ScaledPicture::ChooseGround(std::optional<GroundChoice> chosen) {
  if (chosen == chosen_) return false;
  chosen_ = chosen;
  return true;
}

const QPixmap& ScaledPicture::Of(const QImage& picture) {
  // A null picture keys as 0 while key_ starts at -1, so the first call always builds, even for a
  // null picture.
  const qint64 key = picture.isNull() ? 0 : picture.cacheKey();
  if (key != key_ || chosen_ != chosenDrawn_) {
    key_ = key;
    chosenDrawn_ = chosen_;
    if (picture.isNull()) {
      pixmap_ = QPixmap();
    } else {
      const QImage scaled = picture.scaled(size_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      const std::optional<GroundChoice> ground = GroundFor(chosen_, InkOfPicture(picture));
      pixmap_ = QPixmap::fromImage(ground ? OverGround(scaled, *ground) : scaled);
    }
  }
  return pixmap_;
}

}  // namespace tesnik
