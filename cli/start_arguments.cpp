#include "cli/start_arguments.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "cli/command_table.h"
#include "core/native_files.h"

namespace tesnik {

namespace {

bool NamesExistingFile(const char* argument) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromLocal(argument), error);
}

}  // namespace

StartRequest ClassifyStartArguments(int argc, const char* const* argv) {
  StartRequest request;
  if (argc <= 1) return request;
  const std::string_view first = argv[1];
  if (first == "--") {
    request.files.assign(argv + 2, argv + argc);
    return request;
  }
  // A command's name and the program's own options keep their meaning even where a file of
  // that name lies in the current folder; any other word that starts with '-' is a file when
  // it names one ("-dash.tps"), and else a usage error of the command line.
  const bool command = first == "--help" || first == "-h" || first == "--version" || IsCommandName(first);
  if (command || !std::all_of(argv + 1, argv + argc, NamesExistingFile)) {
    request.commandLine = true;
    return request;
  }
  request.files.assign(argv + 1, argv + argc);
  return request;
}

}  // namespace tesnik
