#include "ui/qt_glue.h"

#include <QFontDatabase>
#include <QFontMetrics>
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

namespace {

// Where the system has no Tahoma, Wine's free Tahoma (Debian's fonts-wine) keeps the
// captions inside the widths laid out for it; it sits outside the system's font folders.
// Its bold face is hardly bolder at these sizes, so bold captions then take DejaVu Sans
// Condensed Bold. Returns whether the system has a Tahoma of its own.
bool SystemHasTahoma() {
  static const bool systemTahoma = [] {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return true;
    for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
      QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    return false;
  }();
  return systemTahoma;
}

}  // namespace

QFont WindowFont(double points, bool bold) {
  // Asked first, whatever the weight: the free Tahoma is added before any text is measured,
  // so that a caption fitted now is drawn in the face it was fitted in.
  const bool systemTahoma = SystemHasTahoma();
  QFont font;
  const QString condensed = QStringLiteral("DejaVu Sans Condensed");
  const QString tahoma = QStringLiteral("Tahoma");
  if (bold && !systemTahoma) {
    font.setFamilies({condensed, QStringLiteral("DejaVu Sans")});
  } else {
    font.setFamilies({tahoma, condensed, QStringLiteral("DejaVu Sans")});
  }
  font.setPixelSize(qRound(points * 96.0 / 72.0));
  font.setBold(bold);
  return font;
}

namespace {

// Narrower than this a caption would no longer read as the window's font.
constexpr int kNarrowestStretch = 70;
constexpr int kStretchStep = 5;

// The pixels the text takes: its advance, or its ink where the last glyph reaches past it.
int CaptionWidth(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

}  // namespace

QFont FittingFont(const QFont& font, const QString& text, int width) {
  if (CaptionWidth(font, text) <= width) return font;
  QFont narrowed = font;
  for (int stretch = 100 - kStretchStep; stretch >= kNarrowestStretch; stretch -= kStretchStep) {
    narrowed.setStretch(stretch);
    if (CaptionWidth(narrowed, text) <= width) break;
  }
  return narrowed;
}

void FitCaption(QWidget& widget, const QString& text, int width) {
  widget.setFont(FittingFont(widget.font(), text, width));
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
