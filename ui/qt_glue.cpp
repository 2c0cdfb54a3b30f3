#include "ui/qt_glue.h"

#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <exception>

namespace tesnik {

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

int ToPixel(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, -1.0e6, 1.0e6)));
}

QColor ToQColor(BgrColour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

QFont WindowFont(double points, bool bold) {
  QFont font(QStringLiteral("Tahoma"));
  // DejaVu Sans Condensed stands in where Tahoma is missing: it keeps the captions
  // inside the widths laid out for Tahoma.
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("DejaVu Sans")});
  // Sizes are fixed in pixels at 96 dots per inch, as the layout is.
  font.setPixelSize(qRound(points * 96.0 / 72.0));
  font.setBold(bold);
  return font;
}

QString ToQString(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) { return text.toLocal8Bit().toStdString(); }

namespace {
int ButtonBits(Qt::MouseButtons buttons) {
  int bits = 0;
  if (buttons & Qt::LeftButton) bits |= kLeftButton;
  if (buttons & Qt::RightButton) bits |= kRightButton;
  if (buttons & Qt::MiddleButton) bits |= kMiddleButton;
  return bits;
}
}  // namespace

int PressedButtonBits(const QMouseEvent& event) { return ButtonBits(event.button()); }
int HeldButtonBits(const QMouseEvent& event) { return ButtonBits(event.buttons()); }

int ModifierBitsOf(const QMouseEvent& event) {
  int bits = 0;
  if (event.modifiers() & Qt::ShiftModifier) bits |= kShiftKey;
  if (event.modifiers() & Qt::ControlModifier) bits |= kCtrlKey;
  if (event.modifiers() & Qt::AltModifier) bits |= kAltKey;
  return bits;
}

void Guarded(QWidget* parent, const std::function<void()>& handler) {
  QString problem;
  try {
    handler();
    return;
  } catch (const std::exception& error) {
    problem = QString::fromLocal8Bit(error.what());
  } catch (...) {
    problem = QStringLiteral("Unknown error.");
  }
  QMessageBox::critical(parent, QStringLiteral("Tesnik"),
                        QStringLiteral("Unexpected error: %1\nYour work is kept.").arg(problem));
}

}  // namespace tesnik
