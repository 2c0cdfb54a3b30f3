#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace tesnik {

// tesnik strings LANGUAGE.DAT (--preset P.tps | --exe tomb4.exe) [--screen WxH]
// Checks every string of a language file against a table and prints each string with a
// problem (its number, the problem, its text as typed) and the counts. Exit 0 when no string
// has a problem, 1 when some have or a file cannot be used, 2 for a usage error.
struct StringsOptions {
  std::string languageFile;
  std::string preset;
  std::string exe;
  std::string screen = "640x480";
};

// Adds the command's arguments to `command` (a subcommand named "strings").
void AddStringsOptions(CLI::App& command, StringsOptions& options);

// Runs the command with parsed options.
int RunStrings(const StringsOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tesnik
