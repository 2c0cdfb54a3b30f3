/*
 * Reads a file back in 64 KiB blocks and compares it with the bytes meant to be there, throwing
 * std::runtime_error when it cannot be opened or read or when it differs.
 */
#include "picture/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "core/file_read.h"
#include "core/native_files.h"

namespace tesnik {

namespace fs = std::filesystem;

void CheckFileHolds(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::FILE* file = OpenFile(path, OpenMode::Read);
  if (file == nullptr) throw std::runtime_error(FileErrorText("Cannot read back", path, errno));
  std::uint8_t buffer[65536];
  std::size_t at = 0;
  bool same = true;
  for (std::size_t count = 0; same && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0; at += count) {
    // A block that reaches past the expected bytes also counts as different, so a longer file
    // stops the loop early.
    same = at + count <= bytes.size() && std::equal(buffer, buffer + count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) throw std::runtime_error(FileErrorText("Cannot read back", path, readError));
  // A file that stops short matches every block it has, so the count read must also equal the
  // expected size.
  if (!same || at != bytes.size()) {
    throw std::runtime_error("What was read back from '" + LocalFromPath(path) + "' differs from what was written.");
  }
}

}  // namespace tesnik
