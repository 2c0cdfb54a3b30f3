#pragma once

#include <ostream>

namespace tesnik {

// Replaces this process by the editor, a program of its own beside the command line (its
// place relative to this program's is fixed at build time), with the same arguments, so the
// command line never loads the window toolkit. The editor is found from the running program
// itself, never through PATH or the current folder. Returns only when it cannot be started,
// with the exit code after saying why on `err`.
int StartEditor(char** argv, std::ostream& err);

}  // namespace tesnik
