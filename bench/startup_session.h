#pragma once

#include <string_view>

namespace tesnik {

// One start-up session in this process, which has its QApplication: shows "bare" (a plain Qt
// window with the main window's widgets: same kinds, counts and sizes, the menu bar included,
// without custom painting, cursors or logic) or "tesnik" (the editor's main window, started as
// the editor starts it), and returns once the window is exposed and its first paint is through.
// The start-up benchmarks time whole processes that run one session each.
void ShowStartupWindow(std::string_view variant);

}  // namespace tesnik
