#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/start_arguments.h"
#include "core/native_files.h"
#ifdef TESNIK_EDITOR_FROM_PROGRAM
#include "app/editor_start.h"
#endif

// The command line without the window toolkit. With no command, or only files to open, it
// starts the editor, a program of its own, in its place; a build without the editor prints
// its help instead. The arguments are taken whole (on Windows from the wide command line), so
// that a path outside the code page names its file.
int main(int argc, char** argv) {
#ifdef TESNIK_EDITOR_FROM_PROGRAM
  if (!tesnik::ClassifyStartArguments(argc, argv).commandLine) return tesnik::StartEditor(argv, std::cerr);
#endif
  std::vector<std::string> arguments = tesnik::CommandLineArguments(argc, argv);
#ifndef TESNIK_EDITOR_FROM_PROGRAM
  if (arguments.empty()) arguments.emplace_back("--help");
#endif
  arguments.insert(arguments.begin(), argc > 0 ? argv[0] : "tesnik");
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  return tesnik::RunCommandLine(static_cast<int>(pointers.size()), pointers.data(), std::cout, std::cerr);
}
