// The coordinate readouts of the main window: a long value stays inside its own label, the
// whole of it in the label's tooltip.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include "tests/ui/main_window_fixture.h"
#include "ui/qt_glue.h"

namespace tesnik {
namespace {

class MainWindowReadouts : public MainWindowWidgetFixture {
 protected:
  MainWindowReadouts() { window.Start(); }
};

// The coordinate readouts: the labels of the X, Y, width and height values.
QLabel* ReadoutAt(const MainWindow& window, const QRect& geometry) {
  for (QLabel* label : window.ClientArea()->findChildren<QLabel*>()) {
    if (label->geometry() == geometry) return label;
  }
  return nullptr;
}

TEST_F(MainWindowReadouts, ALongValueIsClippedInsideItsLabelAndWhollyInItsTooltip) {
  const QRect xGeometry = TwipsRect(240, 210, 2055, 255);
  const QRect yGeometry = TwipsRect(2280, 210, 2055, 255);
  QLabel* x = ReadoutAt(window, xGeometry);
  QLabel* y = ReadoutAt(window, yGeometry);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);

  // The pointer over the canvas: the values with their tooltips.
  logic.CanvasMoved(0, 0, 115, 155);
  window.SyncFromLogic();
  EXPECT_TRUE(x->text().startsWith(QStringLiteral("X=0.45098039215686")));
  EXPECT_EQ(x->toolTip(), x->text());
  EXPECT_EQ(y->toolTip(), y->text());

  // A value wider than its label: drawn from the left, cut short of the right edge, and the
  // labels keep their laid-out places.
  QString wide = x->text();
  while (QFontMetrics(x->font()).horizontalAdvance(wide) < x->width() + 40) wide += QLatin1Char('8');
  x->setText(wide);
  const QImage drawn = x->grab().toImage();
  const QRgb ground = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
  const auto inkIn = [&](int from, int to) {
    for (int column = from; column < to; ++column) {
      for (int row = 0; row < drawn.height(); ++row) {
        if (drawn.pixel(column, row) != ground) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inkIn(0, 10));
  EXPECT_TRUE(inkIn(drawn.width() - 20, drawn.width() - 6));
  EXPECT_FALSE(inkIn(drawn.width() - 4, drawn.width()));  // clear before the next label's text
  EXPECT_EQ(x->geometry(), xGeometry);
  EXPECT_EQ(y->geometry(), yGeometry);
}

}  // namespace
}  // namespace tesnik
