/*
 * Turns mouse presses and moves into calls to the subclass's handlers, with the position converted
 * to its scale, each call run through Guarded and followed by HandlerRan.
 */
#include "ui/mouse_surface.h"

#include <QMouseEvent>

#include "ui/qt_glue.h"

namespace tesnik {

void MouseSurface::mousePressEvent(QMouseEvent* event) {
  const QPointF p = ToScale(event->position());
  Guarded(this, [&] {
    Press(PressedButtonBits(*event), ModifierBitsOf(*event), static_cast<float>(p.x()),
          static_cast<float>(p.y()));
  });
  emit HandlerRan();
}

void MouseSurface::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = ToScale(event->position());
  Guarded(this, [&] {
    // Moves pass the buttons held, while presses pass the button pressed.
    Move(HeldButtonBits(*event), ModifierBitsOf(*event), static_cast<float>(p.x()),
         static_cast<float>(p.y()));
  });
  emit HandlerRan();
}

}  // namespace tesnik
