#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/native_files.h"

// The command line without the window, for builds without Qt: with no arguments it prints
// its help, since there is no editor to open. The arguments are taken whole (on Windows from
// the wide command line), so that a path outside the code page names its file.
int main(int argc, char** argv) {
  std::vector<std::string> arguments = tesnik::CommandLineArguments(argc, argv);
  if (arguments.empty()) arguments.emplace_back("--help");
  arguments.insert(arguments.begin(), argc > 0 ? argv[0] : "tesnik");
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  return tesnik::RunCommandLine(static_cast<int>(pointers.size()), pointers.data(), std::cout, std::cerr);
}
