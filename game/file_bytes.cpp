/*
 * Reads a whole file under a size cap, replaces a file by writing a new temporary file beside it
 * and renaming that over it, and reads a file back to compare it with what was meant to be
 * written. Bytes to write or compare come from a ByteSource, a callback that fills a chunk
 * starting at a given offset, so the writer and the checker work in fixed chunks; the span
 * overloads wrap a span in such a callback. ReplaceFileWith resolves its target through
 * ReplaceableTarget first, which follows a link and refuses anything but a writable regular file.
 */
#include "game/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>

#include "core/native_files.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

// The pieces a file is written and read back in: small enough for the stack.
constexpr std::size_t kChunkBytes = 32768;

ByteSource CopyOf(std::span<const std::uint8_t> bytes) {
  // Captures the span, which is a view and not the bytes, so the bytes must outlive each call; the
  // span overloads use it only within their own call. The caller keeps offset plus chunk size
  // within the span.
  return [bytes](std::size_t offset, std::span<std::uint8_t> chunk) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), chunk.size(), chunk.begin());
  };
}

std::runtime_error FileError(const std::string& what, const fs::path& path, int error) {
  // The caller passes errno as saved right after the failing call, because later calls may change
  // it.
  return std::runtime_error(what + " '" + LocalFromPath(path) + "': " + std::strerror(error));
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const fs::path& path, std::uintmax_t maxBytes) {
  // Only a regular file is opened: a pipe or a device would block or never end.
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) throw std::runtime_error("No such file: " + LocalFromPath(path));
  if (!fs::is_regular_file(status)) throw std::runtime_error("It is not a regular file: " + LocalFromPath(path));
  const std::uintmax_t size = fs::file_size(path, error);
  // A size that cannot be found is not refused here; the read loop still enforces the cap.
  if (!error && size > maxBytes) throw std::runtime_error("The file is too large: " + LocalFromPath(path));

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
    // A full buffer already larger than maxBytes means the file passed the cap; the check after
    // the loop throws.
    if (content.size() > maxBytes) break;
    content.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(2 * content.size(), maxBytes + 1)));
  }
  const int readError = errno;
  std::fclose(file);
  if (failed) throw FileError("Cannot read", path, readError);
  if (used > maxBytes) throw std::runtime_error("The file is too large: " + LocalFromPath(path));
  content.resize(used);
  return content;
}

fs::path ReplaceableTarget(const fs::path& path) {
  std::error_code ignored;
  const fs::path target =
      fs::is_symlink(fs::symlink_status(path, ignored)) ? fs::weakly_canonical(path, ignored) : path;
  if (target.empty()) throw std::runtime_error("Cannot follow the link '" + LocalFromPath(path) + "'");
  const fs::file_status existing = fs::status(target, ignored);
  if (fs::exists(existing) && !fs::is_regular_file(existing)) {
    throw std::runtime_error("It is not a regular file: " + LocalFromPath(path));
  }
  // The rename would need only the folder's permission: a file marked read-only stays as it is.
  constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (fs::exists(existing) && (existing.permissions() & kAnyWrite) == fs::perms::none) {
    throw std::runtime_error("The file is read-only: " + LocalFromPath(path));
  }
  return target;
}

void ReplaceFileWith(const fs::path& path, std::span<const std::uint8_t> bytes) {
  ReplaceFileWith(path, bytes.size(), CopyOf(bytes));
}

void CheckFileHolds(const fs::path& path, std::span<const std::uint8_t> bytes) {
  CheckFileHolds(path, bytes.size(), CopyOf(bytes));
}

void ReplaceFileWith(const fs::path& path, std::size_t size, const ByteSource& source) {
  const fs::path target = ReplaceableTarget(path);
  std::error_code ignored;
  const fs::file_status existing = fs::status(target, ignored);

  fs::path temporary;
  std::FILE* file = nullptr;
  std::random_device random;
  for (int attempt = 0; attempt < 100 && file == nullptr; ++attempt) {
    temporary = target;
    // The name is the target's own plus a random number, so the temporary file lies in the same
    // folder and the rename stays within one file system.
    temporary += "." + std::to_string(random()) + ".tmp";
    file = OpenFile(temporary, OpenMode::CreateNew);
    // Only a name that is already taken is retried, up to 100 times; any other failure stops at
    // once and is reported.
    if (file == nullptr && errno != EEXIST) break;
  }
  if (file == nullptr) throw FileError("Cannot create a file beside", target, errno);
  bool written = true;
  std::uint8_t chunk[kChunkBytes];
  for (std::size_t at = 0; written && at < size; at += kChunkBytes) {
    const std::size_t count = std::min(kChunkBytes, size - at);
    source(at, std::span<std::uint8_t>(chunk, count));
    written = std::fwrite(chunk, 1, count, file) == count;
  }
  written = written && std::fflush(file) == 0;
  // Both errno values are saved at once, because fclose may overwrite the write error.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  const int closeError = errno;
  if (!written || !closed) {
    // The temporary file is removed on every failure, so the target is never touched.
    fs::remove(temporary, ignored);
    throw FileError("Cannot write", path, written ? closeError : writeError);
  }
  // A replaced file keeps its permissions.
  if (fs::is_regular_file(existing)) fs::permissions(temporary, existing.permissions(), ignored);

  std::error_code renameError;
  fs::rename(temporary, target, renameError);
  if (renameError) {
    fs::remove(temporary, ignored);
    throw std::runtime_error("Cannot replace '" + LocalFromPath(path) + "': " + renameError.message());
  }
}

void CheckFileHolds(const fs::path& path, std::size_t size, const ByteSource& source) {
  std::FILE* file = OpenFile(path, OpenMode::Read);
  if (file == nullptr) throw FileError("Cannot read back", path, errno);
  std::uint8_t buffer[kChunkBytes];
  std::uint8_t expected[kChunkBytes];
  std::size_t at = 0;
  bool same = true;
  for (std::size_t count = 0; same && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0; at += count) {
    // Bytes beyond `size` mean the file is longer; the check also keeps the source within its
    // range.
    same = at + count <= size;
    if (same) {
      source(at, std::span<std::uint8_t>(expected, count));
      same = std::equal(buffer, buffer + count, expected);
    }
  }
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) throw FileError("Cannot read back", path, readError);
  // A shorter file ends the loop with `at` below `size`, so it fails too.
  if (!same || at != size) {
    throw std::runtime_error("What was read back from '" + LocalFromPath(path) + "' differs from what was written.");
  }
}

}  // namespace tesnik
