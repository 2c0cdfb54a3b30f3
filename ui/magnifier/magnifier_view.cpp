#include "ui/magnifier/magnifier_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/magnifier/form2.h"
#include "ui/main/form1.h"
#include "ui/qt_glue.h"

namespace tesnik {

MagnifierView::MagnifierView(Form1& logic, QWidget* parent) : MouseSurface(parent), logic_(logic) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kBorder);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

MagnifierView::Drawn MagnifierView::Current() const {
  Form2* form = logic_.MagnifierIfLoaded();
  if (form == nullptr) return {};
  const Form2Controls& c = form->C;
  return {true, c.Image1Left, c.Image1Top, c.Shape1.Left, c.Shape1.Top, c.Shape1.Width,
          c.Shape1.Height, c.Line1.X1, c.Line2.Y1, c.Line1.Visible, c.Line2.Visible,
          c.Line1.Colour, c.Image1Picture.isNull() ? 0 : c.Image1Picture.cacheKey()};
}

void MagnifierView::Sync() {
  const Drawn now = Current();
  if (!(now == drawn_)) update();
  drawn_ = now;
}

void MagnifierView::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect inner = contentsRect();
  painter.setClipRect(inner.intersected(event->rect()));
  painter.fillRect(inner, Qt::white);
  Form2* form = logic_.MagnifierIfLoaded();
  if (form == nullptr) return;
  const Form2Controls& c = form->C;
  painter.translate(inner.topLeft());

  // Front to back: the horizontal line, the vertical line, the cut rectangle, the image.
  const QPixmap& pixmap = picture_.Of(c.Image1Picture);
  if (!pixmap.isNull()) painter.drawPixmap(ToPixel(c.Image1Left), ToPixel(c.Image1Top), pixmap);
  const QRect cut(ToPixel(c.Shape1.Left), ToPixel(c.Shape1.Top), ToPixel(c.Shape1.Width), ToPixel(c.Shape1.Height));
  if (cut.width() > 0 && cut.height() > 0) {
    const QColor colour = ToQColor(kMagnifierCutColour);
    painter.setPen(colour);
    painter.setBrush(QBrush(colour, Qt::DiagCrossPattern));
    painter.drawRect(cut.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
  }
  for (const LineControl* line : {&c.Line1, &c.Line2}) {
    if (!line->Visible) continue;
    painter.setPen(ToQColor(line->Colour));
    painter.drawLine(QPointF(line->X1, line->Y1), QPointF(line->X2, line->Y2));
  }
}

QPointF MagnifierView::ToScale(const QPointF& position) const {
  // Whole pixels from the view's inner top-left corner.
  return {std::floor(position.x()) - kBorder, std::floor(position.y()) - kBorder};
}

void MagnifierView::Press(int button, int shift, float x, float y) {
  logic_.Magnifier().Picture1MouseDown(button, shift, x, y);
}

void MagnifierView::Move(int button, int shift, float x, float y) {
  logic_.Magnifier().Picture1MouseMove(button, shift, x, y);
}

}  // namespace tesnik
