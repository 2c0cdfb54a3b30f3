#include "patch/game_folder.h"

#include <string>
#include <system_error>

#include "core/ascii_case.h"
#include "core/native_files.h"

namespace tesnik {

namespace {

constexpr const char* kExecutableName = "tomb4.exe";

bool IsExecutableName(const std::string& name) {
  return AsciiLower(name) == kExecutableName;
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::filesystem::path> GameExecutableIn(const std::filesystem::path& folder) {
  // Where names ignore case (Windows), tomb4.exe opens TOMB4.EXE too: named as it is spelt.
  if (const auto exact = folder / kExecutableName; IsRegularFile(exact)) return folder / ResolvedFileName(exact);
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return std::nullopt;
  // The first in name order, so that a folder holding two spellings always gives the same.
  std::optional<std::filesystem::path> found;
  for (const auto& entry : entries) {
    if (!IsExecutableName(entry.path().filename().string()) || !IsRegularFile(entry.path())) continue;
    if (!found || entry.path() < *found) found = entry.path();
  }
  return found;
}

}  // namespace tesnik
