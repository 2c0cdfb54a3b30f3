/*
 * Paints a push button by hand: fills the face, draws one border chosen from the pressed or
 * checked state, the focus and the look, then centres the icon and the caption. SetLook repaints
 * only when the look really changes.
 */
#include "ui/flat_button.h"

#include <QPainter>

namespace tesnik {

namespace {

constexpr QColor kBorder{0x80, 0x80, 0x80};
constexpr int kInsetWidth = 2;

// A border `width` pixels wide, darker above and to the left, lighter below and to the right:
// the face looks pressed in.
void DrawInset(QPainter& painter, const QRect& area, const QColor& colour, int width) {
  // darker(150) and lighter(150) divide or multiply the colour's value by 1.5.
  const QColor dark = colour.darker(150);
  const QColor light = colour.lighter(150);
  for (int i = 0; i < width; ++i) {
    // Each pass draws one ring a pixel further in; with width 2 the inset covers the outer two
    // pixels.
    const QRect ring = area.adjusted(i, i, -i, -i);
    painter.setPen(dark);
    painter.drawLine(ring.topLeft(), ring.topRight());
    painter.drawLine(ring.topLeft(), ring.bottomLeft());
    painter.setPen(light);
    painter.drawLine(ring.bottomLeft(), ring.bottomRight());
    painter.drawLine(ring.topRight(), ring.bottomRight());
  }
}

}  // namespace

FlatButton::FlatButton(QWidget* parent, const Look& look) : QPushButton(parent), look_(look) {
  // paintEvent fills the whole rectangle first, so Qt need not erase the background before it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlatButton::SetLook(const Look& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

// Shrinks by the inset on every side, e.g. a 75 x 23 button gives a 71 x 19 area, so a caption
// never covers the sunk border.
QRect FlatButton::CaptionArea() const { return rect().adjusted(kInsetWidth, kInsetWidth, -kInsetWidth, -kInsetWidth); }

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect();
  // isDown covers the mouse press; a checked button looks sunk only when its look asks for it.
  const bool sunk = isDown() || (look_.sinksWhenChecked && isChecked());
  // An invalid checkedFace falls back to face.
  const QColor face = isChecked() && look_.checkedFace.isValid() ? look_.checkedFace : look_.face;
  painter.fillRect(area, face);
  // drawRect strokes one pixel past its rectangle's right and bottom, drawLine ends on them.
  const QRect edge = area.adjusted(0, 0, -1, -1);
  if (sunk) {
    DrawInset(painter, area, look_.sunkBorder, kInsetWidth);
  } else if (look_.dotsFocus && hasFocus()) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(edge);
  } else {
    painter.setPen(kBorder);
    painter.drawRect(edge);
  }
  if (!icon().isNull()) {
    const QPixmap pixmap = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // The device-independent size keeps the icon centred at its logical size on a scaled screen.
    const QSize shown = pixmap.deviceIndependentSize().toSize();
    painter.drawPixmap(QRect(area.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), pixmap);
  }
  if (!text().isEmpty()) {
    // A disabled caption takes the palette's disabled button text colour instead of the look's.
    painter.setPen(isEnabled() ? look_.text : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(CaptionArea(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
  }
}

}  // namespace tesnik
