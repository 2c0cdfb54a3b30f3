#pragma once

#include <QFrame>
#include <QPointF>

namespace tesnik {

// A custom-painted surface whose mouse presses and moves go to a press and a move handler of
// the logic, with the button and modifier bit sets and the position in the surface's own
// scale. After each handler it signals HandlerRan, so the window redraws from the state.
class MouseSurface : public QFrame {
  Q_OBJECT

 signals:
  void HandlerRan();

 protected:
  using QFrame::QFrame;

  // The position the handlers take for a pointer position in the widget.
  virtual QPointF ToScale(const QPointF& position) const = 0;
  virtual void Press(int button, int shift, float x, float y) = 0;
  virtual void Move(int button, int shift, float x, float y) = 0;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace tesnik
