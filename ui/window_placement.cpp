#include "ui/window_placement.h"

#include <algorithm>

namespace tesnik {

namespace {
constexpr int kGap = 8;
}  // namespace

QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen) {
  const int rightOf = owner.right() + 1 + kGap;
  const int leftOf = owner.left() - kGap - size.width();
  const int lastLeft = std::max(screen.left(), screen.right() + 1 - size.width());
  const int lastTop = std::max(screen.top(), screen.bottom() + 1 - size.height());
  int left = lastLeft;  // no room on either side: over the main window, still whole on screen
  if (rightOf <= lastLeft) {
    left = rightOf;
  } else if (leftOf >= screen.left()) {
    left = leftOf;
  }
  return {left, std::clamp(owner.top(), screen.top(), lastTop)};
}

ToolPlacement PlaceToolWindow(const QRect& owner, const QSize& preferred, const QSize& minimum, const QRect& screen) {
  const QSize size(preferred.width(), std::min(preferred.height(), screen.height()));
  const int rightRoom = screen.right() - owner.right() - kGap;
  const int leftRoom = owner.left() - screen.left() - kGap;
  const bool fits = size.width() <= std::max(rightRoom, leftRoom);
  const int widest = screen.width() - owner.width() - kGap;  // the room with the owner at an edge
  if (fits) return {QRect(PlaceBeside(owner, size, screen), size), owner.topLeft()};
  if (widest < minimum.width()) {
    // No room for both: the owner at the screen's right edge, the tool at its left, so that
    // the tool covers as little as it must of the owner's left side (the canvas), never its
    // right (the list, the fields and the buttons).
    if (owner.width() > screen.width()) return {QRect(PlaceBeside(owner, size, screen), size), owner.topLeft()};
    QRect moved = owner;
    moved.moveLeft(screen.right() + 1 - owner.width());
    const QSize whole(std::min(size.width(), screen.width()), size.height());
    const int lastTop = std::max(screen.top(), screen.bottom() + 1 - whole.height());
    return {QRect(QPoint(screen.left(), std::clamp(owner.top(), screen.top(), lastTop)), whole), moved.topLeft()};
  }
  // Narrower, on the side with more room; the owner moves to the other edge when even the
  // narrowest does not fit where it is.
  QRect moved = owner;
  const bool right = rightRoom >= leftRoom;
  if (std::max(rightRoom, leftRoom) < minimum.width()) {
    moved.moveLeft(right ? screen.left() : screen.right() + 1 - owner.width());
  }
  const int room = right ? screen.right() - moved.right() - kGap : moved.left() - screen.left() - kGap;
  const QSize narrower(std::min(size.width(), room), size.height());
  return {QRect(PlaceBeside(moved, narrower, screen), narrower), moved.topLeft()};
}

}  // namespace tesnik
