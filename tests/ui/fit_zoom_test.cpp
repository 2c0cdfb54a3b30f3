#include "ui/preview/fit_zoom.h"

#include <gtest/gtest.h>

namespace tesnik {
namespace {

TEST(FitZoom, WholeFromOneUpAndSmoothBelow) {
  struct Case {
    int width, height;
    GameScreen screen;
    double zoom;
    const char* text;
  };
  const Case cases[] = {
      {685, 514, {640, 480}, 1.0, "Fit (1x)"},  // room for 1.07x: the game's own pixels
      {1300, 1000, {640, 480}, 2.0, "Fit (2x)"},
      {1300, 700, {640, 480}, 1.0, "Fit (1x)"},  // the height decides
      {5000, 5000, {640, 480}, 4.0, "Fit (4x)"},  // no larger than the largest zoom
      {960, 540, {1920, 1080}, 0.5, "Fit (0.50x)"},
      {700, 700, {1920, 1080}, 700.0 / 1920, "Fit (0.36x)"},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(FitZoom(c.width, c.height, c.screen, 4), c.zoom) << c.width << " x " << c.height;
    EXPECT_EQ(FitZoomText(c.zoom), c.text);
  }
}

}  // namespace
}  // namespace tesnik
