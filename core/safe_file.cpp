#include "core/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "core/file_read.h"
#include "core/native_files.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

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

  // Flushes to the disk and closes; the errno of the first step that failed.
  int Close() {
    const bool flushed = FlushToDisk(file_);
    const int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno;
    file_ = nullptr;
    if (!flushed) return flushError;
    return closed ? 0 : closeError;
  }
  // Renames it durably to `target`, after which it is no longer removed; true when renamed.
  bool RenameTo(const fs::path& target, std::error_code& error) {
    const bool renamed = RenameDurably(path_, target, error);
    if (renamed) path_.clear();
    return renamed;
  }

 private:
  fs::path path_;
  std::FILE* file_ = nullptr;
};

}  // namespace

// WriteTarget, with the reason when a link cannot be followed.
fs::path FollowedTarget(const fs::path& path, std::error_code& error) {
  error.clear();
  std::error_code ignored;
  if (!fs::is_symlink(fs::symlink_status(path, ignored))) return path;
  fs::path target = fs::weakly_canonical(path, error);
  // A loop of links ends nowhere: weakly_canonical may give up on it without a word.
  if (!error) static_cast<void>(fs::status(target, error));
  if (error == std::errc::no_such_file_or_directory) error.clear();
  return error ? fs::path() : target;
}

fs::path WriteTarget(const fs::path& path) {
  std::error_code ignored;
  return FollowedTarget(path, ignored);
}

fs::path BackupOf(const fs::path& path) {
  fs::path backup = WriteTarget(path);
  backup += ".bak";
  return backup;
}

void RefuseIrregularTarget(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    throw FileRefused("It is not a regular file: " + DisplayPath(path));
  }
}

bool WriteFileSafely(const fs::path& path, std::string_view bytes, const SafeWriteOptions& options) {
  if (path.empty()) throw std::runtime_error("No file name was given.");
  std::error_code linkError;
  const fs::path target = FollowedTarget(path, linkError);
  if (target.empty()) {
    throw std::runtime_error("Cannot follow the link '" + DisplayPath(path) + "': " + linkError.message());
  }
  // A link to nothing is refused, not made to create a file wherever it happens to point.
  std::error_code statusError;
  if (fs::is_symlink(fs::symlink_status(path, statusError)) && !fs::exists(fs::status(path, statusError))) {
    throw FileRefused("The link '" + DisplayPath(path) + "' names '" + DisplayPath(fs::read_symlink(path, statusError)) +
                      "', which does not exist.");
  }
  RefuseIrregularTarget(target);
  if (IsReadOnly(target)) throw FileRefused("The file is read-only: " + DisplayPath(path));
  std::error_code ignored;
  bool backupMade = false;
  if (options.keepBackup && fs::is_regular_file(target, ignored)) {
    fs::path backup = target;
    backup += ".bak";  // BackupOf(path)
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
    throw std::runtime_error(FileErrorText("Cannot create a file beside", target, error.code().value()));
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), temporary->Stream()) == bytes.size();
  const int writeError = errno;
  const int closeError = temporary->Close();
  if (!written || closeError != 0) throw std::runtime_error(FileErrorText("Cannot write", path, written ? closeError : writeError));

  const fs::file_status existing = fs::status(target, ignored);
  if (fs::is_regular_file(existing)) fs::permissions(temporary->Path(), existing.permissions(), ignored);
  std::error_code renameError;
  if (!temporary->RenameTo(target, renameError)) {
    throw std::runtime_error("Cannot replace '" + DisplayPath(path) + "': " + renameError.message());
  }
  if (renameError) {
    throw std::runtime_error("'" + DisplayPath(path) + "' is written, but its folder cannot be flushed to the disk: " +
                             renameError.message());
  }
  return backupMade;
}

namespace {

// A new file at `target` made through a file of its own that `fill` writes (returning the
// errno of a failed step, or 0), flushed and renamed durably, unless an entry named `target`
// exists (then false).
template <class Fill>
bool CreateNewFile(const fs::path& target, Fill fill) {
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(target, ignored))) return false;
  TemporaryFile temporary(target);
  if (const int fillError = fill(temporary.Stream()); fillError != 0) {
    throw std::system_error(fillError, std::generic_category());
  }
  if (const int closeError = temporary.Close(); closeError != 0) {
    throw std::system_error(closeError, std::generic_category());
  }
  // Checked once more: the rename would otherwise replace a file made meanwhile.
  if (fs::exists(fs::symlink_status(target, ignored))) return false;
  std::error_code renameError;
  temporary.RenameTo(target, renameError);
  if (renameError) throw std::system_error(renameError);
  return true;
}

}  // namespace

bool CopyToNewFile(const fs::path& source, const fs::path& target) {
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(target, ignored))) return false;
  std::FILE* in = OpenFile(source, OpenMode::Read);
  if (in == nullptr) throw std::system_error(errno, std::generic_category());
  const auto copy = [in](std::FILE* out) {
    char buffer[1 << 16];
    for (;;) {
      const std::size_t count = std::fread(buffer, 1, sizeof buffer, in);
      if (count > 0 && std::fwrite(buffer, 1, count, out) != count) return errno;
      if (count < sizeof buffer) return std::ferror(in) ? errno : 0;
    }
  };
  try {
    const bool made = CreateNewFile(target, copy);
    std::fclose(in);
    return made;
  } catch (...) {
    std::fclose(in);
    throw;
  }
}

bool WriteNewFile(const fs::path& target, std::string_view bytes) {
  return CreateNewFile(target, [bytes](std::FILE* out) {
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0 : errno;
  });
}

}  // namespace tesnik
