#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tesnik {

// Where a tool window of `size` opens beside the window `owner`: to its right where the screen
// has room, else to its left, else as far right as the screen allows; always whole on screen.
QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen);

// A tool window's first place, its frame and the owner's: beside the owner at its preferred
// size where the screen has room; else narrower, down to `minimum`, on the side with more
// room, the owner moved to the screen's other edge when that makes the room. On a screen too
// small for both side by side, the owner goes to the right edge and the tool to the left one:
// it covers the owner's left side as little as it can, never the right side's list and buttons.
struct ToolPlacement {
  QRect tool;
  QPoint owner;
};
ToolPlacement PlaceToolWindow(const QRect& owner, const QSize& preferred, const QSize& minimum, const QRect& screen);

}  // namespace tesnik
