#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "core/message_boxes.h"
#include "patch/executable_check.h"
#include "patch/glyph_record.h"
#include "patch/patch_file.h"
#include "patch/value_encoder.h"

namespace tesnik {

// One write of the patch map: bytes at a file offset.
struct PatchWrite {
  std::uint32_t offset = 0;
  Bytes bytes;
  friend bool operator==(const PatchWrite&, const PatchWrite&) = default;
};

// Adjacent bytes of the patch, written with one seek and one write.
using PatchRun = PatchWrite;

// A failure of the patch on the file, with the reason line its error box shows.
class PatchFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "0x0ACD98": an offset as the messages and the command line show it.
std::string OffsetText(std::uint32_t offset);

// The game executable chosen, else the game folder's "tomb4.exe".
std::filesystem::path ExecutablePath(const std::string& chosenExecutable, const std::string& gameDirectory);

// Every write of the patch, in the order of the patch map, computed without touching the
// file. The encodings' messages are added to `messages` in the order they arise, also those
// before a failure. Throws ConversionError whose text names the value that failed.
std::vector<PatchWrite> BuildPatch(const GlyphTable& table, const ParameterTexts& texts,
                                   std::vector<EncodingMessage>& messages);

// Lays the writes over each other in order, later bytes winning, and joins adjacent bytes
// into runs, in offset order.
std::vector<PatchRun> PatchRuns(const std::vector<PatchWrite>& writes);

// Writes the patch into an existing file without truncating it, one seek and one write per
// run, with no backup and no check. Returns the number of write calls made. Throws
// std::runtime_error when the file cannot be opened or a write fails.
int WritePatch(const std::filesystem::path& path, const std::vector<PatchWrite>& writes);

// Reads the original bytes of every run, writes the runs, then reads them back and compares.
// A write that fails restores every range already written. Throws PatchFailure naming the
// offset; `backupNote` ends the message when even the restore failed.
void ApplyRuns(PatchFile& file, const std::vector<PatchRun>& runs, const std::string& fileName,
               const std::string& backupNote);

using PatchFileOpener =
    std::function<std::unique_ptr<PatchFile>(const std::filesystem::path& path)>;
std::unique_ptr<PatchFile> OpenDiskPatchFile(const std::filesystem::path& path);

// The patch on disk after the checks and the confirmation: opens the confirmed file once and
// does everything through that one handle. What was opened must be the file that was
// confirmed (the same file, of the same size, "MZ" and the game's table unless the user agreed
// otherwise), else nothing is written. Then the backup is made from the bytes read through the
// handle, when asked and none is there, and the runs are applied. Returns whether a backup was
// made. Throws PatchFailure.
bool WriteSafely(const ConfirmedExecutable& confirmed, const std::vector<PatchRun>& runs, bool backup,
                 const PatchFileOpener& open = OpenDiskPatchFile);
// The same on a file that no one was asked about: it must pass every check.
bool WriteSafely(const std::filesystem::path& executable, const std::vector<PatchRun>& runs,
                 bool backup, const PatchFileOpener& open = OpenDiskPatchFile);

// The confirmation of the Patch button: its question, then the full path of the file it patches
// (a link with the file it leads to) and of its backup, saying whether the backup will be made
// or one is kept.
std::string ConfirmationText(const ConfirmedExecutable& confirmed);

// The patch's error box text followed by the reason line.
std::string PatchingErrorText(const std::string& reason);
inline const std::string kPatchingErrorTitle = "Patching error";
inline const std::string kExecutableNotFound = "Tomb4.exe not found! Can't patch emptiness!";

// The Patch button and what it keeps for the run: the encodings' messages are shown as
// boxes (OK only, no icon, the program's title), a hexadecimal failure only the first time.
class PatchCommand {
 public:
  explicit PatchCommand(MessageBoxes& messages);

  // The checks, the confirmation (which says whether a backup will be made), then
  // ModifyExe. True when the file was patched.
  bool Run(const GlyphTable& table, const ParameterTexts& texts, const std::filesystem::path& executable);
  // Computes the whole patch first and writes it only when every byte is known, with the
  // backup and the check of what was written. Any failure shows "Patching error" with its
  // reason and leaves the file as it was. True when the file was patched.
  bool ModifyExe(const GlyphTable& table, const ParameterTexts& texts, const std::filesystem::path& executable);
  // Whether the last patch that succeeded made the backup (false: one was there and is kept).
  bool BackupMade() const { return backupMade_; }
  // The file the last patch that succeeded wrote (a link followed).
  const std::filesystem::path& PatchedFile() const { return patched_; }

  // Shows the encodings' messages in order; a hexadecimal failure only once in the run.
  void Report(const std::vector<EncodingMessage>& encodingMessages);
  bool HexErrorShown() const { return hexErrorShown_; }

  // How the file is opened for the patch; tests stand in a failing file.
  PatchFileOpener OpenFile = OpenDiskPatchFile;

 private:
  void ShowPatchingError(const std::string& reason);

  bool Write(const GlyphTable& table, const ParameterTexts& texts, const std::filesystem::path& executable,
             const std::optional<ConfirmedExecutable>& confirmed);

  MessageBoxes& messages_;
  bool hexErrorShown_ = false;
  bool backupMade_ = false;
  std::filesystem::path patched_;
};

}  // namespace tesnik
