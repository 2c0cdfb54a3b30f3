#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tesnik {

// The end of the last glyph record: a shorter file cannot take the patch.
constexpr std::uintmax_t kPatchedFileSize = 709688;

// What the checks before the first byte found.
struct ExecutableCheck {
  enum class Verdict {
    Missing,            // no such path
    Refused,            // a directory, too short, cannot be opened for writing
    NotWindowsProgram,  // does not start with "MZ": patch only when the user insists
    Ok,
  };
  Verdict verdict = Verdict::Missing;
  std::string reason;  // one line for Refused and Missing
};

// Looks at the file without changing it: existence, kind, size, access, "MZ". Reading a
// table back needs no write access.
enum class FileAccess { Read, ReadWrite };
ExecutableCheck CheckExecutable(const std::filesystem::path& path,
                                FileAccess access = FileAccess::ReadWrite);

// The question asked about a file that does not start with "MZ", e.g. "Patch it anyway?".
std::string NotWindowsProgramQuestion(const std::filesystem::path& path,
                                      const std::string& goOn = "Patch it anyway?");

// The backup beside the executable: tomb4.exe.bak.
std::filesystem::path BackupPath(const std::filesystem::path& executable);

// Copies the executable to its backup when none is there yet, through a temporary file
// that is renamed once complete, so a failed copy leaves no half backup. An existing backup
// is never overwritten. Returns whether a backup was made; throws std::runtime_error with
// a readable reason when it cannot be written.
bool MakeBackup(const std::filesystem::path& executable);

// "1,234,567": a byte count as the messages show it.
std::string GroupedNumber(std::uintmax_t value);

}  // namespace tesnik
