#include "core/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "core/native_files.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

FileReadError SystemFailure(FileReadFailure failure, const char* what, const fs::path& path, int error) {
  return FileReadError(failure, error, FileErrorText(what, path, error));
}

// Opens an existing regular file for reading, or throws why not.
void OpenRegular(const fs::path& path, const RegularFile& file) {
  switch (file.State()) {
    case RegularFile::Result::Opened:
      return;
    case RegularFile::Result::Missing:
      throw FileReadError(FileReadFailure::Missing, ENOENT, "No such file: " + DisplayPath(path));
    case RegularFile::Result::NotRegular:
      throw FileReadError(FileReadFailure::NotRegular, 0, "It is not a regular file: " + DisplayPath(path));
    case RegularFile::Result::Failed:
      break;
  }
  throw SystemFailure(FileReadFailure::CannotOpen, "Cannot open", path, file.Error());
}

// What the name leads to, looked at before anything is opened: a link that loops, or a folder
// that cannot be searched, is not a missing file, and its reason is said.
void RefuseByName(const fs::path& path) {
  if (path.empty()) throw FileReadError(FileReadFailure::NoName, ENOENT, "No file name was given.");
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
#ifdef _WIN32
  // What Windows cannot look at by name (under Wine, a POSIX pipe reads as missing) is opened:
  // the open says what the name leads to.
  if (error || !fs::exists(status)) return;
#endif
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
    throw FileReadError(FileReadFailure::Unreachable, error.value(),
                        "Cannot open '" + DisplayPath(path) + "': " + error.message());
  }
  if (!fs::exists(status)) throw FileReadError(FileReadFailure::Missing, ENOENT, "No such file: " + DisplayPath(path));
  if (!fs::is_regular_file(status)) {
    throw FileReadError(FileReadFailure::NotRegular, 0, "It is not a regular file: " + DisplayPath(path));
  }
}

FileReadError TooLarge(const fs::path& path) {
  return FileReadError(FileReadFailure::TooLarge, 0, "The file is too large: " + DisplayPath(path));
}

// The file's first bytes, up to `limit` + 1 when `refuseMore` (one byte more than allowed tells
// a file that grew, and is refused), else up to `limit`.
template <class Content>
Content ReadUpTo(const fs::path& path, std::uintmax_t limit, bool refuseMore) {
  RefuseByName(path);
  const RegularFile file(path, OpenMode::Read);
  OpenRegular(path, file);
  const std::uintmax_t size = file.Identity().size;
  if (refuseMore && size > limit) throw TooLarge(path);
  const std::uintmax_t most = refuseMore ? limit + 1 : limit;
  // Read straight into the result, sized to the file: a buffer of the whole limit would be
  // filled with zeros first.
  Content content(static_cast<std::size_t>(std::min(size + 1, most)), '\0');
  std::size_t used = 0;
  for (;;) {
    used += std::fread(content.data() + used, 1, content.size() - used, file.Stream());
    if (used < content.size() || content.size() >= most) break;
    content.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(2 * content.size() + 1, most)));
  }
  if (std::ferror(file.Stream()) != 0) throw SystemFailure(FileReadFailure::CannotRead, "Cannot read", path, errno);
  if (refuseMore && used > limit) throw TooLarge(path);
  content.resize(used);
  return content;
}

}  // namespace

std::string FileErrorText(const std::string& what, const fs::path& path, int error) {
  return what + " '" + DisplayPath(path) + "': " + std::strerror(error);
}

std::vector<std::uint8_t> ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
  return ReadUpTo<std::vector<std::uint8_t>>(path, maxBytes, true);
}

std::string ReadWholeFileText(const fs::path& path, std::uintmax_t maxBytes) {
  return ReadUpTo<std::string>(path, maxBytes, true);
}

std::vector<std::uint8_t> ReadFileStart(const fs::path& path, std::size_t count) {
  return ReadUpTo<std::vector<std::uint8_t>>(path, count, false);
}

}  // namespace tesnik
