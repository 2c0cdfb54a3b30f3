/*
 * Tells whether a path is a regular file that also opens for reading; the probe stream closes when
 * it leaves scope.
 */
#include "core/file_probe.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/native_files.h"

namespace tesnik {

bool FileExists(const std::string& path) {
  const std::filesystem::path file = PathFromLocal(path);
  std::error_code error;
  // The error_code keeps is_regular_file from throwing; any error counts as false.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream probe(file, std::ios::in | std::ios::binary);
  return probe.is_open();
}

}  // namespace tesnik
