// Main window: a rectangle found from the ink of the reference picture, and the character
// picked from the overlay of every stored cut.
#include <cmath>

#include "ui/main/fit_cut_to_ink.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

void MainWindowLogic::FitCutToInkClicked() {
  const std::optional<UnitRect> ink = FitCutToInk(controls_.referencePicture, cut_.rect);
  if (!ink) {
    ShowNotice(" No ink in the rectangle! ");
    return;
  }
  // Stored as a right press would store it: the anchors are the rectangle's corner.
  cut_.Place({static_cast<float>(ink->left), static_cast<float>(ink->top),
              static_cast<float>(ink->right - ink->left), static_cast<float>(ink->bottom - ink->top)},
             StoredOfUnits(ink->left), StoredOfUnits(ink->top));
  cut_.Store();
  RefreshSelection();
}

bool MainWindowLogic::SelectCutAt(float x, float y) {
  // The smallest stored rectangle under the point wins, so a glyph inside another's box
  // can still be picked.
  int found = -1;
  double smallest = 0;
  for (int i = GlyphTable::kLowerBound; i <= GlyphTable::kUpperBound; ++i) {
    const GlyphEntry& entry = document_.Entry(i);
    if (entry.width <= 0 && entry.height <= 0) continue;
    const double left = std::round(entry.x * kUnitsPerStored);
    const double top = std::round(entry.y * kUnitsPerStored);
    if (x < left || y < top || x > left + entry.width + 1 || y > top + entry.height + 1) continue;
    const double area = static_cast<double>(entry.width) * entry.height;
    if (found < 0 || area < smallest) {
      found = i;
      smallest = area;
    }
  }
  if (found < 0) return false;
  SetListIndex(found);
  return true;
}

}  // namespace tesnik
