#include "patch/executable_check.h"

#include <array>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "core/native_files.h"
#include "core/number_text.h"
#include "core/safe_file.h"

namespace tesnik {

namespace fs = std::filesystem;

ExecutableCheck CheckExecutable(const fs::path& path, FileAccess access) {
  using Verdict = ExecutableCheck::Verdict;
  const std::string name = DisplayPath(path);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return {Verdict::Missing, name + " does not exist."};
  if (fs::is_directory(status)) return {Verdict::Refused, name + " is a folder, not a file."};
  if (!fs::is_regular_file(status)) return {Verdict::Refused, name + " is not a regular file."};
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return {Verdict::Refused, "Cannot read the size of " + name + ": " + error.message() + "."};
  if (size < kPatchedFileSize) {
    return {Verdict::Refused, name + " is " + GroupedNumber(size) + " bytes; the patch needs at least " +
                                  GroupedNumber(kPatchedFileSize) + " bytes."};
  }
  const bool writing = access == FileAccess::ReadWrite;
  std::fstream file(path, writing ? std::ios::in | std::ios::out | std::ios::binary
                                  : std::ios::in | std::ios::binary);
  if (!file.is_open()) {
    return {Verdict::Refused, "Cannot open " + name + (writing ? " for writing." : " for reading.")};
  }
  std::array<char, 2> magic{};
  file.read(magic.data(), magic.size());
  if (!file) return {Verdict::Refused, "Cannot read " + name + "."};
  if (magic[0] != 'M' || magic[1] != 'Z') return {Verdict::NotWindowsProgram, ""};
  return {Verdict::Ok, ""};
}

std::string NotWindowsProgramQuestion(const fs::path& path, const std::string& goOn) {
  return DisplayPath(path.filename()) + " does not look like a Windows program. " + goOn;
}

bool ExecutableMayBeUsed(const fs::path& path, FileAccess access, const std::string& goOn,
                         const ExecutableCheckAnswers& answers) {
  const ExecutableCheck check = CheckExecutable(path, access);
  switch (check.verdict) {
    case ExecutableCheck::Verdict::Missing:
    case ExecutableCheck::Verdict::Refused:
      answers.refuse(check);
      return false;
    case ExecutableCheck::Verdict::NotWindowsProgram:
      return answers.confirm(NotWindowsProgramQuestion(path, goOn));
    case ExecutableCheck::Verdict::Ok:
      return true;
  }
  return false;
}

fs::path BackupPath(const fs::path& executable) {
  fs::path backup = executable;
  backup += ".bak";
  return backup;
}

BackupCheck CheckBackup(const fs::path& executable) {
  using Verdict = BackupCheck::Verdict;
  const fs::path backup = BackupPath(executable);
  const std::string name = DisplayPath(backup);
  const std::string wayOut = " Move it away, or patch without a backup.";
  std::error_code error;
  if (!fs::exists(fs::symlink_status(backup, error))) return {Verdict::None, ""};
  const fs::file_status status = fs::status(backup, error);
  if (!fs::exists(status)) return {Verdict::Unusable, name + " is a link to nothing, not a backup." + wayOut};
  if (fs::is_directory(status)) return {Verdict::Unusable, name + " is a folder, not a backup." + wayOut};
  if (!fs::is_regular_file(status)) return {Verdict::Unusable, name + " is not a regular file, not a backup." + wayOut};
  if (SameFile(backup, executable)) {
    return {Verdict::Unusable, name + " is " + DisplayPath(executable.filename()) +
                                   " itself (a link to the same file), not a backup." + wayOut};
  }
  const std::uintmax_t size = fs::file_size(backup, error);
  std::array<char, 2> magic{};
  std::ifstream file(backup, std::ios::binary);
  file.read(magic.data(), magic.size());
  if (error || size < kPatchedFileSize || !file || magic[0] != 'M' || magic[1] != 'Z') {
    return {Verdict::Unusable, name + " does not look like a backup of " + DisplayPath(executable.filename()) +
                                   " (a program of at least " + GroupedNumber(kPatchedFileSize) +
                                   " bytes that starts with \"MZ\")." + wayOut};
  }
  return {Verdict::Kept, ""};
}

bool MakeBackup(const fs::path& executable) {
  const fs::path backup = BackupPath(executable);
  try {
    return CopyToNewFile(executable, backup);
  } catch (const std::system_error& error) {
    throw std::runtime_error("Cannot write the backup " + DisplayPath(backup) + ": " + error.code().message() + ".");
  }
}

}  // namespace tesnik
