#include "ui/window_placement.h"

#include <algorithm>

namespace tesnik {

QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen) {
  constexpr int kGap = 8;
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

}  // namespace tesnik
