/*
 * Shrinks the canvas rectangle to the ink inside it, using FitToInk with default ink settings.
 */
#include "ui/main/fit_cut_to_ink.h"

#include <algorithm>
#include <cmath>

#include "slice/fit_to_ink.h"
#include "ui/ink_picture.h"

namespace tesnik {

std::optional<UnitRect> FitCutToInk(const QImage& picture, const RectControl& shown) {
  const int left = static_cast<int>(std::floor(shown.Left));
  const int top = static_cast<int>(std::floor(shown.Top));
  // Left and top are floored and width and height truncated, with negatives treated as 0. For
  // example, Left 10.5 and Width 3.7 give 10 to 13.
  const UnitRect region{left, top, left + std::max(0, static_cast<int>(shown.Width)),
                        top + std::max(0, static_cast<int>(shown.Height))};
  return FitToInk(InkPicture(picture).View(), region, InkSettings{});
}

}  // namespace tesnik
