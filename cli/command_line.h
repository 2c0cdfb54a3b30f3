#pragma once

#include <ostream>
#include <span>

#include "cli/command_table.h"

namespace tesnik {

// Exit codes of the command line.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;  // the command failed; nothing was written unless it says so
constexpr int kExitUsage = 2;    // the arguments were wrong

// tesnik with arguments, without a window or a display: `tesnik COMMAND ARGUMENTS...` for
// each command of the table (Commands()), or `tesnik --help | --version`.
// What it did goes to `out`; every message the window would show in a box goes to `err`
// with the same text.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   std::span<const Command> commands = Commands());

}  // namespace tesnik
