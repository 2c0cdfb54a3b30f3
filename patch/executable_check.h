#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <optional>
#include <string>

#include "core/native_files.h"
#include "patch/patch_map.h"

namespace tesnik {

// The end of the last glyph record: a shorter file cannot take the patch.
constexpr std::uintmax_t kPatchedFileSize = PatchMap::kTableEnd;

// What the checks before the first byte found.
struct ExecutableCheck {
  enum class Verdict {
    Missing,            // no such path
    Refused,            // a directory, too short, cannot be opened for writing
    NotWindowsProgram,  // does not start with "MZ": patch only when the user insists
    ForeignGame,        // no character table where the patch writes: only when the user insists
    Ok,
  };
  Verdict verdict = Verdict::Missing;
  std::string reason;  // one line for Refused, Missing and ForeignGame
  // What was looked at: the file itself (a link followed) and, once opened, its identity.
  std::filesystem::path file;
  FileIdentity identity;
  // For a file that is not a Windows program: why it is not the game either, or empty.
  std::string foreignGame;
};

// The file the user agreed to: what the checks found and which of their questions the user
// answered with go on. A write meets this file or none.
struct ConfirmedExecutable {
  std::filesystem::path named;  // as given
  std::filesystem::path file;   // the file itself, a link followed
  FileIdentity identity;
  bool notWindowsProgram = false;
  bool foreignGame = false;
};

// Why `bytes` (the whole file) may not be written as the confirmed file, or empty: not
// "MZ" or not the game, unless the user agreed to that.
std::string ConfirmedContentProblem(const ConfirmedExecutable& confirmed, std::span<const std::uint8_t> bytes);

// Looks at the file without changing it: existence, kind, size, access, "MZ". Reading a
// table back needs no write access.
enum class FileAccess { Read, ReadWrite };
ExecutableCheck CheckExecutable(const std::filesystem::path& path,
                                FileAccess access = FileAccess::ReadWrite);

// The question asked about a file that does not start with "MZ", e.g. "Patch it anyway?".
std::string NotWindowsProgramQuestion(const std::filesystem::path& path,
                                      const std::string& goOn = "Patch it anyway?");
// The question asked about a file whose table does not stand where the patch writes.
std::string ForeignGameQuestion(const std::string& reason, const std::string& goOn = "Patch it anyway?");

// How a command meets the checks before it reads or writes the executable: a missing or
// refused file goes to `refuse` (with the check, so a missing file can be told apart), a file
// that does not start with "MZ" goes on only when `confirm` is true for the question that
// ends with `goOn`, and so does a file that is not the game. The file when the command may go
// on, else nothing.
struct ExecutableCheckAnswers {
  std::function<void(const ExecutableCheck&)> refuse;
  std::function<bool(const std::string& question)> confirm;
};
std::optional<ConfirmedExecutable> ExecutableMayBeUsed(const std::filesystem::path& path, FileAccess access,
                                                       const std::string& goOn, const ExecutableCheckAnswers& answers);

// The backup beside the executable: tomb4.exe.bak.
std::filesystem::path BackupPath(const std::filesystem::path& executable);

// What is at the backup's name before a patch.
struct BackupCheck {
  enum class Verdict {
    None,      // nothing: the patch makes the backup
    Kept,      // a regular file, not the executable itself, that looks like the program
    Unusable,  // anything else (a folder, a link to nothing, a hard link to the executable,
               // a short file...): no backup would be kept, so the patch is refused
  };
  Verdict verdict = Verdict::None;
  std::string reason;  // for Unusable: what it is and the way out
};
BackupCheck CheckBackup(const std::filesystem::path& executable);

// Copies the executable to its backup when none is there yet, through a file of its own that
// is flushed to the disk and renamed once complete, so a failed copy leaves no half backup
// and a power cut no empty one. An existing backup is never overwritten. Returns whether a
// backup was made; throws std::runtime_error naming the error of the write that failed.
bool MakeBackup(const std::filesystem::path& executable);

}  // namespace tesnik
