// The glue between Qt and the logic: failures that escape a handler, and the mouse states.
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "ui/qt_glue.h"

namespace tesnik {
namespace {

// Guarded is expected to show the failure in a modal message box. The zero-delay timer fires once
// that box's event loop runs, then reads its text and accepts it, so Guarded returns without
// waiting for a click.
TEST(Guarded, AFailureEscapingAHandlerIsShownAndTheProgramGoesOn) {
  QString shown;
  QTimer::singleShot(0, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  Guarded(nullptr, [] { throw OverflowError("Overflow"); });
  EXPECT_TRUE(shown.contains(QStringLiteral("Overflow"))) << shown.toStdString();

  int calls = 0;
  Guarded(nullptr, [&calls] { ++calls; });  // a handler that ends normally shows nothing
  EXPECT_EQ(calls, 1);
}

TEST(MouseBits, ButtonsAndModifiersBecomeTheHandlersBitSets) {
  // The press reports Right as the button that changed and Left plus Right as held, so
  // PressedButtonBits and HeldButtonBits must read different parts of the event.
  const QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
                          Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(PressedButtonBits(press), kRightButton);
  EXPECT_EQ(HeldButtonBits(press), kLeftButton | kRightButton);
  EXPECT_EQ(ModifierBitsOf(press), kShiftKey | kAltKey);

  // A move has no changed button (Qt::NoButton), so only the held set and the modifiers are
  // checked.
  const QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton,
                         Qt::MiddleButton, Qt::ControlModifier);
  EXPECT_EQ(HeldButtonBits(move), kMiddleButton);
  EXPECT_EQ(ModifierBitsOf(move), kCtrlKey);
}

// The colours are laid out as 0x00BBGGRR. In 0x00C0C0FF the low byte FF is red and C0 is green and
// blue, which gives QColor(0xFF, 0xC0, 0xC0).
TEST(Colours, BgrColoursBecomeQtColours) {
  EXPECT_EQ(ToQColor(0x00C0C0FF), QColor(0xFF, 0xC0, 0xC0));
  EXPECT_EQ(ToQColor(0x0080FFFF), QColor(0xFF, 0xFF, 0x80));
}

}  // namespace
}  // namespace tesnik
