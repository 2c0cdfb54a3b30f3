#include <iostream>

#include "cli/command_line.h"

// The command line without the window, for builds without Qt: with no arguments it prints
// its help, since there is no editor to open.
int main(int argc, char** argv) {
  if (argc > 1) return tesnik::RunCommandLine(argc, argv, std::cout, std::cerr);
  const char* const help[] = {argv[0], "--help"};
  return tesnik::RunCommandLine(2, help, std::cout, std::cerr);
}
