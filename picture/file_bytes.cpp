#include "picture/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "core/native_files.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

std::runtime_error FileError(const std::string& what, const fs::path& path, int error) {
  return std::runtime_error(what + " '" + LocalFromPath(path) + "': " + std::strerror(error));
}

// Only a regular file is opened: a pipe or a device would block or never end.
void RefuseIrregular(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A link that loops, or a folder that cannot be searched, is not a missing file: its reason is said.
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
    throw std::runtime_error("Cannot open '" + DisplayPath(path) + "': " + error.message());
  }
  if (path.empty()) throw std::runtime_error("No file name was given.");
  if (!fs::exists(status)) throw std::runtime_error("No such file: " + DisplayPath(path));
  if (!fs::is_regular_file(status)) throw std::runtime_error("It is not a regular file: " + DisplayPath(path));
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const fs::path& path, std::uintmax_t maxBytes) {
  RefuseIrregular(path);
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (!error && size > maxBytes) throw std::runtime_error("The file is too large: " + DisplayPath(path));

  std::FILE* file = OpenFile(path, OpenMode::Read);
  if (file == nullptr) throw FileError("Cannot open", path, errno);
  // Read straight into the result; one byte more than expected tells a file that grew.
  std::vector<std::uint8_t> content(static_cast<std::size_t>(std::min(error ? 65536 : size, maxBytes)) + 1);
  std::size_t used = 0;
  bool failed = false;
  for (;;) {
    used += std::fread(content.data() + used, 1, content.size() - used, file);
    if (used < content.size()) {
      failed = std::ferror(file) != 0;
      break;
    }
    if (content.size() > maxBytes) break;
    content.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(2 * content.size(), maxBytes + 1)));
  }
  const int readError = errno;
  std::fclose(file);
  if (failed) throw FileError("Cannot read", path, readError);
  if (used > maxBytes) throw std::runtime_error("The file is too large: " + DisplayPath(path));
  content.resize(used);
  return content;
}

std::vector<std::uint8_t> ReadFileStart(const fs::path& path, std::size_t count) {
  RefuseIrregular(path);
  std::FILE* file = OpenFile(path, OpenMode::Read);
  if (file == nullptr) throw FileError("Cannot open", path, errno);
  // No larger than the file: a buffer of the whole bound would be filled with zeros first.
  std::error_code sizeUnknown;
  const std::uintmax_t size = fs::file_size(path, sizeUnknown);
  if (!sizeUnknown && size < count) count = static_cast<std::size_t>(size);
  std::vector<std::uint8_t> content(count);
  const std::size_t used = std::fread(content.data(), 1, content.size(), file);
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) throw FileError("Cannot read", path, readError);
  content.resize(used);
  return content;
}

void CheckFileHolds(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::FILE* file = OpenFile(path, OpenMode::Read);
  if (file == nullptr) throw FileError("Cannot read back", path, errno);
  std::uint8_t buffer[65536];
  std::size_t at = 0;
  bool same = true;
  for (std::size_t count = 0; same && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0; at += count) {
    same = at + count <= bytes.size() && std::equal(buffer, buffer + count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) throw FileError("Cannot read back", path, readError);
  if (!same || at != bytes.size()) {
    throw std::runtime_error("What was read back from '" + LocalFromPath(path) + "' differs from what was written.");
  }
}

}  // namespace tesnik
