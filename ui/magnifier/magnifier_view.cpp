/*
 * Draws the loaded magnifier logic's controls and passes mouse presses and moves in the view to
 * that logic. Sync takes a snapshot of every drawn property and repaints only when it differs from
 * the last one. paintEvent reads the controls afresh, so with no logic loaded the view is plain
 * white. ToScale gives positions as whole pixels from the inner corner.
 */
#include "ui/magnifier/magnifier_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/magnifier/magnifier_logic.h"
#include "ui/magnifier/magnifier_host.h"
#include "ui/qt_glue.h"

namespace tesnik {

MagnifierView::MagnifierView(MagnifierHost& host, QWidget* parent) : MouseSurface(parent), host_(host) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kBorder);
  setMouseTracking(true);
  // paintEvent fills the whole inner area white before drawing, so Qt need not erase the
  // background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

MagnifierView::Drawn MagnifierView::Current() const {
  MagnifierLogic* magnifier = host_.MagnifierIfLoaded();
  if (magnifier == nullptr) return {};
  const MagnifierControls& c = magnifier->controls;
  // The picture enters the snapshot by its cache key, 0 when null, so a changed image forces a
  // repaint without comparing pixels.
  return {true, c.magnifiedLeft, c.magnifiedTop, c.cutRect.Left, c.cutRect.Top, c.cutRect.Width,
          c.cutRect.Height, c.verticalAxis.X1, c.horizontalAxis.Y1, c.verticalAxis.Visible, c.horizontalAxis.Visible,
          c.verticalAxis.Colour, c.magnifiedPicture.isNull() ? 0 : c.magnifiedPicture.cacheKey()};
}

void MagnifierView::Sync() {
  const Drawn now = Current();
  // The first Sync after an unload sees loaded false, repaints, and so clears the view.
  if (!(now == drawn_)) update();
  drawn_ = now;
}

void MagnifierView::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect inner = contentsRect();
  painter.setClipRect(inner.intersected(event->rect()));
  painter.fillRect(inner, Qt::white);
  MagnifierLogic* magnifier = host_.MagnifierIfLoaded();
  if (magnifier == nullptr) return;
  const MagnifierControls& c = magnifier->controls;
  // From here on, view pixel (0, 0) is the inner top-left corner, the origin ToScale gives to
  // mouse positions.
  painter.translate(inner.topLeft());

  // Front to back: the horizontal line, the vertical line, the cut rectangle, the image.
  const QPixmap& pixmap = picture_.Of(c.magnifiedPicture);
  if (!pixmap.isNull()) painter.drawPixmap(ToPixel(c.magnifiedLeft), ToPixel(c.magnifiedTop), pixmap);
  const QRect cut(ToPixel(c.cutRect.Left), ToPixel(c.cutRect.Top), ToPixel(c.cutRect.Width), ToPixel(c.cutRect.Height));
  if (cut.width() > 0 && cut.height() > 0) {
    const QColor colour = ToQColor(kMagnifierCutColour);
    painter.setPen(colour);
    painter.setBrush(QBrush(colour, Qt::DiagCrossPattern));
    // Shrinking by one keeps the outline inside the cut's pixels: a 4 x 4 cut outlines pixels
    // 0..3.
    painter.drawRect(cut.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
  }
  for (const LineControl* line : {&c.verticalAxis, &c.horizontalAxis}) {
    if (!line->Visible) continue;
    painter.setPen(ToQColor(line->Colour));
    painter.drawLine(QPointF(line->X1, line->Y1), QPointF(line->X2, line->Y2));
  }
}

void MagnifierView::ChooseGround(std::optional<GroundChoice> chosen) {
  // Repaints only when the scaled picture reports that the ground changed.
  if (picture_.ChooseGround(chosen)) update();
}

QPointF MagnifierView::ToScale(const QPointF& position) const {
  // Whole pixels from the view's inner top-left corner.
  return {std::floor(position.x()) - kBorder, std::floor(position.y()) - kBorder};
}

void MagnifierView::Press(int button, int shift, float x, float y) {
  // Magnifier() loads the logic if it is not loaded.
  host_.Magnifier().ViewPressed(button, shift, x, y);
}

void MagnifierView::Move(int button, int shift, float x, float y) {
  host_.Magnifier().ViewMoved(button, shift, x, y);
}

}  // namespace tesnik
