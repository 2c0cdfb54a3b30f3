#pragma once

#include <ostream>

namespace tesnik {

// Starts the editor, a program of its own beside the command line (its place relative to this
// program's is fixed at build time), with the same arguments, so the command line never loads
// the window toolkit: on POSIX in this process's place (exec), on Windows as a windowed process
// of its own, this one then ending (editor_start_windows.cpp). The editor is found from the
// running program itself, never through PATH or the current folder. Returns the exit code:
// after saying why on `err` when the editor cannot be started.
int StartEditor(char** argv, std::ostream& err);

}  // namespace tesnik
