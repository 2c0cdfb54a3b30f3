#include "core/file_probe.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tesnik {

bool FileExists(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream probe(path, std::ios::in | std::ios::binary);
  return probe.is_open();
}

}  // namespace tesnik
