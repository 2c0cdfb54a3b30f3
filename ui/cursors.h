#pragma once

#include <QCursor>

class QWidget;

namespace tesnik {

// The pointer cursor with the given resource id (CursorId in ui/control_state.h): 101 to 106
// are the program's own 32 x 32 black-and-white cursors; any other id, 0 included, gives
// the platform's arrow. The cursors are built once, on first use.
QCursor ResourceCursor(int id);

// Gives the widget the cursor with that id (0: the widget's default), touching the widget
// only when the id changes.
void ApplyCursor(QWidget* widget, int id);

}  // namespace tesnik
