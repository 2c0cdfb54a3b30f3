#pragma once

#include <ostream>

namespace tesnik {

// Exit codes of the command line.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;  // the command failed; nothing was written unless it says so
constexpr int kExitUsage = 2;    // the arguments were wrong

// tesnik with arguments, without a window or a display:
//   tesnik patch PRESET [--exe PATH] [--dry-run] [--no-backup] [--force]
//   tesnik import EXE PRESET [--add-pixels-left N] [--add-pixels-right N] [--baseline-abs N] [--force]
//   tesnik font-pc PICTURE FONT_PC [--ground transparent|opaque] [--black-transparent] [--scale smooth|nearest]
//   tesnik font-picture FONT_PC PICTURE.png
//   tesnik strings LANGUAGE_FILE (--preset PRESET | --exe PATH) [--screen WIDTHxHEIGHT]
//   tesnik --help | --version
// What it did goes to `out`; every message the window would show in a box goes to `err`
// with the same text.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace tesnik
