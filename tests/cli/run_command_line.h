#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace tesnik {

// Runs `tesnik` with the arguments, as the program's main would, into fresh streams.
inline int RunTesnik(std::vector<std::string> arguments, std::ostringstream& out, std::ostringstream& err) {
  arguments.insert(arguments.begin(), "tesnik");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  out.str("");
  err.str("");
  return RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
}

}  // namespace tesnik
