#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace tesnik {

// A picture stretched over a fixed size, made again only when the picture changes, so that
// repaints during a drag draw a ready pixmap.
class ScaledPicture {
 public:
  explicit ScaledPicture(QSize size) : size_(size) {}

  // The stretched pixmap of `picture` (a null pixmap for a null picture).
  const QPixmap& Of(const QImage& picture);

 private:
  QSize size_;
  qint64 key_ = -1;
  QPixmap pixmap_;
};

}  // namespace tesnik
