#pragma once

#include <string>
#include <vector>

namespace tesnik {

// What `tesnik ARGUMENTS` starts. A file manager starts the program with the files to open
// (`tesnik %F`), while the command line has its commands and options; the two are told apart
// here, before any window or display is needed.
struct StartRequest {
  bool commandLine = false;        // run the command line with the arguments as given
  std::vector<std::string> files;  // otherwise: open the editor with these, in order
};

// No arguments: the editor. `--` first: the editor with every later argument as a file, also
// one named like a command. A command's name or one of the program's options (--help, -h,
// --version) first: the command line. Otherwise the editor when every argument names an
// existing file, one that starts with '-' too; when one does not, the command line, which
// reports the usage error.
StartRequest ClassifyStartArguments(int argc, const char* const* argv);

}  // namespace tesnik
