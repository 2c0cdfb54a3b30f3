#include "core/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "core/native_files.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

std::runtime_error FileError(const std::string& what, const fs::path& path, int error) {
  return std::runtime_error(what + " '" + DisplayPath(path) + "': " + std::strerror(error));
}

// True for an existing file that is marked read-only (no write permission for anyone) or
// that this user may not open for writing. Saving must not replace such a file: the rename
// beside it would need only the folder's permission.
bool IsReadOnly(const fs::path& target) {
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  if (error || !fs::is_regular_file(status)) return false;
  constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((status.permissions() & kAnyWrite) == fs::perms::none) return true;
  // "r+" opens for writing without creating or truncating anything.
  std::FILE* probe = OpenFile(target, OpenMode::Update);
  if (probe != nullptr) {
    std::fclose(probe);
    return false;
  }
  return errno == EACCES || errno == EPERM || errno == EROFS;
}

// A file of its own beside `target`, removed again unless Keep is called.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) : file_(CreateUniqueFile(target, path_)) {
    if (file_ == nullptr) throw std::system_error(errno, std::generic_category());
  }
  ~TemporaryFile() {
    if (file_ != nullptr) std::fclose(file_);
    std::error_code ignored;
    if (!path_.empty()) fs::remove(path_, ignored);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  std::FILE* Stream() { return file_; }
  const fs::path& Path() const { return path_; }

  // Flushes (to the disk when asked) and closes; the errno of the first step that failed.
  int Close(bool toDisk) {
    const bool flushed = toDisk ? FlushToDisk(file_) : std::fflush(file_) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno;
    file_ = nullptr;
    if (!flushed) return flushError;
    return closed ? 0 : closeError;
  }
  // Renames it to `target`, after which it is no longer removed.
  void RenameTo(const fs::path& target, std::error_code& error) {
    fs::rename(path_, target, error);
    if (!error) path_.clear();
  }

 private:
  fs::path path_;
  std::FILE* file_ = nullptr;
};

}  // namespace

fs::path WriteTarget(const fs::path& path) {
  std::error_code ignored;
  return fs::is_symlink(fs::symlink_status(path, ignored)) ? fs::weakly_canonical(path, ignored) : path;
}

void RefuseIrregularTarget(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    throw FileRefused("It is not a regular file: " + DisplayPath(path));
  }
}

bool WriteFileSafely(const fs::path& path, std::string_view bytes, const SafeWriteOptions& options) {
  const fs::path target = WriteTarget(path);
  if (target.empty()) throw std::runtime_error("Cannot follow the link '" + DisplayPath(path) + "'");
  RefuseIrregularTarget(target);
  if (IsReadOnly(target)) throw FileRefused("The file is read-only: " + DisplayPath(path));
  std::error_code ignored;
  bool backupMade = false;
  if (options.keepBackup && fs::is_regular_file(target, ignored)) {
    fs::path backup = target;
    backup += ".bak";
    try {
      backupMade = CopyToNewFile(target, backup);
    } catch (const std::system_error& error) {
      throw std::runtime_error("Cannot write the backup '" + DisplayPath(backup) + "': " + error.code().message());
    }
  }

  std::optional<TemporaryFile> temporary;
  try {
    temporary.emplace(target);
  } catch (const std::system_error& error) {
    throw FileError("Cannot create a file beside", target, error.code().value());
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), temporary->Stream()) == bytes.size();
  const int writeError = errno;
  const int closeError = temporary->Close(options.flushToDisk);
  if (!written || closeError != 0) throw FileError("Cannot write", path, written ? closeError : writeError);

  const fs::file_status existing = fs::status(target, ignored);
  if (fs::is_regular_file(existing)) fs::permissions(temporary->Path(), existing.permissions(), ignored);
  std::error_code renameError;
  temporary->RenameTo(target, renameError);
  if (renameError) throw std::runtime_error("Cannot replace '" + DisplayPath(path) + "': " + renameError.message());
  return backupMade;
}

bool CopyToNewFile(const fs::path& source, const fs::path& target) {
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(target, ignored))) return false;
  TemporaryFile temporary(target);
  std::FILE* in = OpenFile(source, OpenMode::Read);
  if (in == nullptr) throw std::system_error(errno, std::generic_category());
  char buffer[1 << 16];
  int readError = 0;
  int writeError = 0;
  for (;;) {
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, in);
    if (count > 0 && std::fwrite(buffer, 1, count, temporary.Stream()) != count) {
      writeError = errno;
      break;
    }
    if (count < sizeof buffer) {
      if (std::ferror(in)) readError = errno;
      break;
    }
  }
  std::fclose(in);
  if (readError != 0) throw std::system_error(readError, std::generic_category());
  if (writeError != 0) throw std::system_error(writeError, std::generic_category());
  if (const int closeError = temporary.Close(true); closeError != 0) {
    throw std::system_error(closeError, std::generic_category());
  }
  // Checked once more: the rename would otherwise replace a file made meanwhile.
  if (fs::exists(fs::symlink_status(target, ignored))) return false;
  std::error_code renameError;
  temporary.RenameTo(target, renameError);
  if (renameError) throw std::system_error(renameError);
  return true;
}

}  // namespace tesnik
