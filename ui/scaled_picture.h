#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <optional>

#include "ui/transparent_ground.h"

namespace tesnik {

// The ink of a picture (InkOf), found once per picture however many views draw it: the last
// picture asked about is remembered by its cache key.
PictureInk InkOfPicture(const QImage& picture);

// `picture` laid over `ground`, the ground starting at the picture's top-left pixel: every
// pixel comes out opaque.
QImage OverGround(const QImage& picture, GroundChoice ground);

// A picture stretched over a fixed size, made again only when the picture or the ground
// changes, so that repaints during a drag draw a ready pixmap. A picture with transparent
// pixels is laid over its ground (GroundFor); an opaque one is only stretched.
class ScaledPicture {
 public:
  explicit ScaledPicture(QSize size) : size_(size) {}

  // The ground the user chose (none until then); returns whether it changed.
  bool ChooseGround(std::optional<GroundChoice> chosen);

  // The stretched pixmap of `picture` (a null pixmap for a null picture).
  const QPixmap& Of(const QImage& picture);

 private:
  QSize size_;
  std::optional<GroundChoice> chosen_;
  qint64 key_ = -1;
  std::optional<GroundChoice> chosenDrawn_;
  QPixmap pixmap_;
};

}  // namespace tesnik
