#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tesnik {

// A target the user should not have replaced (not a regular file, read-only); what() is a
// line to show under the error message.
class FileRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SafeWriteOptions {
  // The first time a file is replaced, the old one is first copied to target + ".bak"; an
  // existing backup is kept as it is.
  bool keepBackup = false;
};

// The file a write to `path` replaces: through a symbolic link, the file it names (the link
// stays a link); otherwise `path`. Empty when a link cannot be followed.
std::filesystem::path WriteTarget(const std::filesystem::path& path);

// The backup that a write of `path` with keepBackup makes: beside the file it replaces, so
// through a link beside the file the link names.
std::filesystem::path BackupOf(const std::filesystem::path& path);

// Throws FileRefused when `path` (through links) names something that is not a regular
// file, such as a folder, a pipe or a device. A missing file is fine.
void RefuseIrregularTarget(const std::filesystem::path& path);

// Writes `bytes` as the whole new content of `path`: into a file of its own beside the target
// (CreateUniqueFile), pushed to the disk and renamed over the target only when every byte is
// written, and the rename itself made durable (RenameDurably), so the target is either as it
// was or complete, a power cut after the write included. Throws FileRefused for a target that is not a regular file
// or that is read-only, std::runtime_error with a readable reason otherwise; on any failure
// nothing is left behind and the target is as it was. A replaced file keeps its permissions.
// True when this write made the backup.
bool WriteFileSafely(const std::filesystem::path& path, std::string_view bytes, const SafeWriteOptions& options = {});

// Copies `source` to `target` through a file of its own that is flushed to the disk and then
// renamed durably, unless an entry named `target` exists (then false, and nothing is written). Throws
// std::system_error with the error of the step that failed (the write's "No space left on
// device", not a later one), leaving nothing behind.
bool CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target);
// The same with `bytes` as the new file's content (what was read through a file already open).
bool WriteNewFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tesnik
