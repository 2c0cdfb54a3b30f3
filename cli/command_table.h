#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string_view>

namespace CLI {
class App;
}

namespace tesnik {

// Runs a command whose arguments were parsed: what it did goes to `out`, every message the
// window would show in a box to `err`. Returns the exit code.
using CommandRun = std::function<int(std::ostream& out, std::ostream& err)>;

// One command of `tesnik COMMAND ...`. The start-up check, the dispatch, --help and the manual
// page all read the table of them, so a new command is one row here and one unit that
// registers its arguments and runs them.
struct Command {
  std::string_view name;
  std::string_view synopsis;  // its arguments after the name, as --help and the manual page show them
  std::string_view summary;   // what it does, in one line
  // Registers the command's arguments and options on its own CLI11 command and returns what
  // runs it once they are parsed.
  std::function<CommandRun(CLI::App& command)> add;
};

// Every command, in the order --help lists them.
std::span<const Command> Commands();

// Whether `word` is the name of a command.
bool IsCommandName(std::string_view word);

}  // namespace tesnik
