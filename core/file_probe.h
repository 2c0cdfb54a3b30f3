#pragma once

#include <string>

namespace tesnik {

// True only for a regular file that opens for reading: a missing path, a directory or a
// device gives false. Nothing is created, changed or kept open.
bool FileExists(const std::string& path);

}  // namespace tesnik
