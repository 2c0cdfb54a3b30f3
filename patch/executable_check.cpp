/*
 * Guards the game program before a patch or a read. CheckExecutable looks at the path's existence,
 * kind, size and access, the "MZ" start, and whether the character table stands where the patch
 * writes. ExecutableMayBeUsed then turns that verdict into a refusal, up to two questions, or a
 * ConfirmedExecutable. ConfirmedContentProblem later checks the bytes about to be written against
 * what the user agreed to. The backup helpers name the ".bak" sibling, judge whatever already
 * stands there, and copy the program to it once.
 */
#include "patch/executable_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "core/native_files.h"
#include "core/number_text.h"
#include "core/safe_file.h"
#include "patch/game_table_check.h"

namespace tesnik {

namespace fs = std::filesystem;

namespace {

// Reads through an open stream, at offsets.
ByteReader StreamReader(std::FILE* file) {
  // Seeks and then reads exactly bytes.size() bytes. A failed seek or a short read gives false.
  return [file](std::uint64_t offset, std::span<std::uint8_t> bytes) {
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  };
}

// Carries only a verdict and a reason, so every refusal built here returns with an empty file and
// identity.
ExecutableCheck Finding(ExecutableCheck::Verdict verdict, std::string reason) {
  ExecutableCheck check;
  check.verdict = verdict;
  check.reason = std::move(reason);
  return check;
}

// " <advice>" when the file was refused for lack of rights, else nothing.
std::string WithRightsAdvice(int error) {
  const std::string advice = RightsAdvice(error);
  // The space goes in front only when there is advice, so a refusal without advice ends at its
  // full stop.
  return advice.empty() ? advice : " " + advice;
}

// Testing the size first lets a span shorter than two bytes answer false instead of being read
// past its end.
bool StartsWithMZ(std::span<const std::uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z'; }

}  // namespace

ExecutableCheck CheckExecutable(const fs::path& path, FileAccess access) {
  using Verdict = ExecutableCheck::Verdict;
  const std::string name = DisplayPath(path);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A loop of links is a reason of its own, not a missing file.
  if (error && error != std::errc::no_such_file_or_directory) {
    return Finding(Verdict::Refused, "Cannot open " + name + ": " + error.message() + ".");
  }
  // A dangling link reaches this line too, because status follows links and reports no such file.
  if (!fs::exists(status)) return Finding(Verdict::Missing, name + " does not exist.");
  if (fs::is_directory(status)) return Finding(Verdict::Refused, name + " is a folder, not a file.");
  ExecutableCheck check = Finding(Verdict::Ok, "");
  check.file = WriteTarget(path);
  // An empty path from WriteTarget is taken to mean the link could not be followed.
  if (check.file.empty()) return Finding(Verdict::Refused, "Cannot follow the link " + name + ".");
  const bool writing = access == FileAccess::ReadWrite;
  // Opened once, without waiting on a pipe; what was opened is what is looked at.
  const RegularFile file(check.file, writing ? OpenMode::Update : OpenMode::Read);
  switch (file.State()) {
    case RegularFile::Result::Missing:
      return Finding(Verdict::Missing, name + " does not exist.");
    case RegularFile::Result::NotRegular:
      return Finding(Verdict::Refused, name + " is not a regular file.");
    case RegularFile::Result::Failed:
      return Finding(Verdict::Refused, "Cannot open " + name + (writing ? " for writing." : " for reading.") +
                                           WithRightsAdvice(file.Error()));
    case RegularFile::Result::Opened:
      break;
  }
  check.identity = file.Identity();
  // The size comes from what was opened, not from the path, so a file swapped after the status
  // check is still measured.
  if (check.identity.size < kPatchedFileSize) {
    return Finding(Verdict::Refused, name + " is " + GroupedNumber(check.identity.size) + " bytes; the patch needs at least " +
                                  GroupedNumber(kPatchedFileSize) + " bytes.");
  }
  const ByteReader read = StreamReader(file.Stream());
  std::array<std::uint8_t, 2> magic{};
  if (!read(0, magic)) return Finding(Verdict::Refused, "Cannot read " + name + ".");
  // The foreign-game reason is worked out before the "MZ" test so that a file without "MZ" still
  // carries it, to be asked about as a second question.
  const std::string foreign = ForeignGameReason(read, check.identity.size);
  if (!StartsWithMZ(magic)) {
    // Set on check itself rather than through Finding, so file and identity are kept for the
    // confirmation.
    check.verdict = Verdict::NotWindowsProgram;
    check.foreignGame = foreign;
  } else if (!foreign.empty()) {
    check.verdict = Verdict::ForeignGame;
    check.reason = foreign;
  }
  return check;
}

// Only the file name is shown, not the folders in front of it.
std::string NotWindowsProgramQuestion(const fs::path& path, const std::string& goOn) {
  return DisplayPath(path.filename()) + " does not look like a Windows program. " + goOn;
}

std::string ForeignGameQuestion(const std::string& reason, const std::string& goOn) {
  std::string sentence = reason;
  // The reason may begin in lower case ("at ..."), so its first letter is raised to begin the
  // question.
  if (!sentence.empty()) sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  return sentence + " " + goOn;
}

std::string ConfirmedContentProblem(const ConfirmedExecutable& confirmed, std::span<const std::uint8_t> bytes) {
  // The "MZ" test comes first, so a file that fails both shows only this problem.
  if (!confirmed.notWindowsProgram && !StartsWithMZ(bytes)) {
    return DisplayPath(confirmed.file.filename()) + " does not look like a Windows program.";
  }
  // Once the user has agreed to a file that is not the game, its table is not checked again.
  if (confirmed.foreignGame) return {};
  return ForeignGameReason(
      [bytes](std::uint64_t offset, std::span<std::uint8_t> out) {
        // Comparing the offset with the size first keeps the subtraction from wrapping. With 10
        // bytes, offset 8 and 4 wanted, 2 < 4, so the read fails.
        if (offset > bytes.size() || bytes.size() - offset < out.size()) return false;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
        return true;
      },
      bytes.size());
}

std::optional<ConfirmedExecutable> ExecutableMayBeUsed(const fs::path& path, FileAccess access, const std::string& goOn,
                                                       const ExecutableCheckAnswers& answers) {
  const ExecutableCheck check = CheckExecutable(path, access);
  // Both agreements start false, with the path as named and the file and identity the check found.
  ConfirmedExecutable confirmed{path, check.file, check.identity, false, false};
  switch (check.verdict) {
    case ExecutableCheck::Verdict::Missing:
    case ExecutableCheck::Verdict::Refused:
      answers.refuse(check);
      return std::nullopt;
    case ExecutableCheck::Verdict::NotWindowsProgram:
      // Declining returns nothing. A second question follows only when the file also has a
      // foreign-game reason, and declining that one returns nothing as well.
      if (!answers.confirm(NotWindowsProgramQuestion(path, goOn))) return std::nullopt;
      confirmed.notWindowsProgram = true;
      if (check.foreignGame.empty()) return confirmed;
      if (!answers.confirm(ForeignGameQuestion(check.foreignGame, goOn))) return std::nullopt;
      confirmed.foreignGame = true;
      return confirmed;
    case ExecutableCheck::Verdict::ForeignGame:
      if (!answers.confirm(ForeignGameQuestion(check.reason, goOn))) return std::nullopt;
      confirmed.foreignGame = true;
      return confirmed;
    case ExecutableCheck::Verdict::Ok:
      return confirmed;
  }
  return std::nullopt;
}

fs::path BackupPath(const fs::path& executable) {
  fs::path backup = executable;
  // The operator += appends to the whole name rather than replacing the extension: tomb4.exe gives
  // tomb4.exe.bak.
  backup += ".bak";
  return backup;
}

BackupCheck CheckBackup(const fs::path& executable) {
  using Verdict = BackupCheck::Verdict;
  const fs::path backup = BackupPath(executable);
  const std::string name = DisplayPath(backup);
  const std::string wayOut = " Move it away, or patch without a backup.";
  std::error_code error;
  // symlink_status does not follow links, so a link to nothing counts as present here and is
  // reported as Unusable on the next line, not as None.
  if (!fs::exists(fs::symlink_status(backup, error))) return {Verdict::None, ""};
  const fs::file_status status = fs::status(backup, error);
  if (!fs::exists(status)) return {Verdict::Unusable, name + " is a link to nothing, not a backup." + wayOut};
  if (fs::is_directory(status)) return {Verdict::Unusable, name + " is a folder, not a backup." + wayOut};
  if (!fs::is_regular_file(status)) return {Verdict::Unusable, name + " is not a regular file, not a backup." + wayOut};
  // A link to the executable would keep no separate copy of its original bytes.
  if (SameFile(backup, executable)) {
    return {Verdict::Unusable, name + " is " + DisplayPath(executable.filename()) +
                                   " itself (a link to the same file), not a backup." + wayOut};
  }
  const std::uintmax_t size = fs::file_size(backup, error);
  std::array<char, 2> magic{};
  std::ifstream file(backup, std::ios::binary);
  file.read(magic.data(), magic.size());
  // A size that cannot be read, a short file, and a first two bytes that cannot be read or are not
  // "MZ" all give the same reason.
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
    // The result is passed on as it is: whether a backup was made.
    return CopyToNewFile(executable, backup);
  } catch (const std::system_error& error) {
    // A system error from the copy becomes a runtime_error that names the backup path and the
    // system's message.
    throw std::runtime_error("Cannot write the backup " + DisplayPath(backup) + ": " + error.code().message() + ".");
  }
}

}  // namespace tesnik
