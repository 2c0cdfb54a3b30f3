#pragma once

#include <QCursor>

namespace tesnik {

// The pointer cursor with the given resource id (CursorId in ui/control_state.h): 101 to 106
// are the program's own 32 x 32 black-and-white cursors; any other id, 0 included, gives
// the platform's arrow. The cursors are built once, on first use.
QCursor ResourceCursor(int id);

}  // namespace tesnik
