#include "slice/fit_to_ink.h"

#include <algorithm>

namespace tesnik {

std::optional<UnitRect> FitToInk(const PixelView& view, const UnitRect& region,
                                 const InkSettings& settings) {
  if (view.Empty()) return std::nullopt;
  UnitRect onCanvas = region;
  if (!ClampToCanvas(onCanvas)) return std::nullopt;
  const std::optional<PixelBox> ink =
      InkBounds(view, BoxOfUnits(onCanvas, view.width, view.height), settings);
  if (!ink) return std::nullopt;
  // A pixel at the region's edge may also touch units outside it (pictures smaller than the
  // canvas, or not a divisor of it); those units are not part of the region.
  UnitRect fit = UnitsOfBox(*ink, view.width, view.height);
  fit.left = std::max(fit.left, onCanvas.left);
  fit.top = std::max(fit.top, onCanvas.top);
  fit.right = std::min(fit.right, onCanvas.right);
  fit.bottom = std::min(fit.bottom, onCanvas.bottom);
  return fit;
}

}  // namespace tesnik
