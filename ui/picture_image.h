#pragma once

#include <QImage>

#include "picture/picture.h"

namespace tesnik {

// The window's pictures (QImage) and the plain layers' (Picture), pixel for pixel.

// The pixels as 0xAARRGGBB, not premultiplied; hasAlpha is QImage's alpha channel. A null
// image gives an empty picture.
Picture PictureFromImage(const QImage& image);

// A picture with alpha becomes Format_ARGB32, one without Format_RGB32.
QImage ImageFromPicture(const Picture& picture);

}  // namespace tesnik
