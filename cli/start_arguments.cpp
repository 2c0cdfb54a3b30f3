#include "cli/start_arguments.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/native_files.h"

namespace tesnik {

namespace {

// The subcommands of RunCommandLine: their names keep meaning the command even where a file of
// that name lies in the current folder.
constexpr std::array<std::string_view, 2> kCommandNames = {"patch", "import"};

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
  const bool command = first.starts_with('-') ||
                       std::find(kCommandNames.begin(), kCommandNames.end(), first) != kCommandNames.end();
  if (command || !std::all_of(argv + 1, argv + argc, NamesExistingFile)) {
    request.commandLine = true;
    return request;
  }
  request.files.assign(argv + 1, argv + argc);
  return request;
}

}  // namespace tesnik
