/*
 * Works out the Fit zoom from the room and screen sizes, and formats it as the zoom choice's
 * label.
 */
#include "ui/preview/fit_zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tesnik {

double FitZoom(int roomWidth, int roomHeight, GameScreen screen, int largest) {
  // An empty room or screen gives 1x instead of dividing by zero.
  if (roomWidth < 1 || roomHeight < 1 || screen.width < 1 || screen.height < 1) return 1.0;
  const double scale = std::min(static_cast<double>(roomWidth) / screen.width,
                                static_cast<double>(roomHeight) / screen.height);
  if (scale < 1.0) return scale;
  // For example, a 1300 x 1000 room and a 640 x 480 screen give min(2.03, 2.08) = 2.03, which is
  // floored to 2x.
  return std::min(std::floor(scale), static_cast<double>(largest));
}

std::string FitZoomText(double zoom) {
  char text[32];
  if (zoom == std::floor(zoom)) {
    std::snprintf(text, sizeof text, "Fit (%dx)", static_cast<int>(zoom));
  } else {
    std::snprintf(text, sizeof text, "Fit (%.2fx)", zoom);
  }
  return text;
}

}  // namespace tesnik
