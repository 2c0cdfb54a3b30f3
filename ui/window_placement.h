#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tesnik {

// Where a tool window of `size` opens beside the window `owner`: to its right where the screen
// has room, else to its left, else as far right as the screen allows; always whole on screen.
QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen);

}  // namespace tesnik
