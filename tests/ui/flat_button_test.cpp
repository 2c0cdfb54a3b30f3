// A flat button's sunk frame, painted by the button itself, reaches its last row and column.
#include <QImage>
#include <gtest/gtest.h>

#include "ui/flat_button.h"

namespace tesnik {
namespace {

TEST(FlatButton, TheSunkFrameCoversTheWholeEdgeAndTheFaceStaysInside) {
  const QColor face(0, 200, 0);
  FlatButton button(nullptr, {.face = face, .sunkBorder = QColor(0x40, 0x40, 0x40), .sinksWhenChecked = true});
  button.setCheckable(true);
  button.setChecked(true);
  button.resize(17, 17);
  const QImage image = button.grab().toImage();
  const int last = 16;
  // Each edge pixel, the corners and the middles of the four sides, is the frame's, not the face.
  const QPoint edges[] = {{0, 0}, {8, 0}, {last, 0}, {0, 8}, {last, 8}, {0, last}, {8, last}, {last, last},
                          {1, 1}, {last - 1, 8}, {8, last - 1}};
  for (const QPoint& at : edges) {
    EXPECT_NE(image.pixelColor(at), face) << at.x() << ", " << at.y();
  }
  EXPECT_EQ(image.pixelColor(8, 8), face);
}

}  // namespace
}  // namespace tesnik
