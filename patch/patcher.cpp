/*
 * Builds every byte the font patch writes into tomb4.exe from a glyph table and parameter texts,
 * merges those writes into runs of adjacent bytes, and puts them into a confirmed file with a
 * backup, a rollback and a read-back check. Run checks the executable and asks the user twice,
 * then Write calls BuildPatch before any file is opened, PatchRuns, WriteSafely and finally
 * ApplyRuns. WriteSafely re-checks the opened file's identity, size and content against the
 * confirmation before anything is written. PatchCommand keeps state across calls: whether a
 * hex-digit message was already shown, whether a backup was made, and which file was patched.
 */
#include "patch/patcher.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "core/native_files.h"
#include "core/safe_file.h"
#include "patch/executable_check.h"
#include "core/number_text.h"
#include "patch/explained.h"
#include "patch/patch_map.h"

namespace tesnik {

namespace {

// Expects a hex digit, as the fixed constants below always are; clearing bit 0x20 turns 'e' into
// 'E', so 'E' gives 'E' - 'A' + 10 = 14.
int HexDigitValue(char digit) { return digit <= '9' ? digit - '0' : (digit & ~0x20) - 'A' + 10; }

// Appends an encoding's bytes and keeps its messages; returns whether it clamped.
bool Append(Bytes& bytes, Encoded<Bytes>&& encoded, std::vector<EncodingMessage>& messages) {
  bytes.insert(bytes.end(), encoded.value.begin(), encoded.value.end());
  for (EncodingMessage& message : encoded.messages) messages.push_back(std::move(message));
  return encoded.negativeClamped;
}

}  // namespace

// The backup line depends on CheckBackup's verdict: Kept means the existing backup is left alone;
// any other verdict announces a new copy.
std::string ConfirmationText(const ConfirmedExecutable& confirmed) {
  const std::filesystem::path backup = BackupPath(confirmed.file);
  const std::string backupLine =
      CheckBackup(confirmed.file).verdict == BackupCheck::Verdict::Kept
          ? DisplayPath(backup) + " already holds a backup; it is kept as it is."
          : "The file is first copied to " + DisplayPath(backup) + ".";
  // symlink_status reports failures through this code instead of throwing; a failed status is not
  // a symlink, so the plain file name is shown.
  std::error_code ignored;
  const std::string patched =
      std::filesystem::is_symlink(std::filesystem::symlink_status(confirmed.named, ignored))
          ? DisplayPath(confirmed.named) + ", a link to " + DisplayPath(confirmed.file)
          : DisplayPath(confirmed.file);
  return "Changes are irreversible! Really patch?\r\nPatching " + patched + "\r\n" + backupLine;
}

// A chosen executable wins; otherwise tomb4.exe in the game directory is used.
std::filesystem::path ExecutablePath(const std::string& chosenExecutable, const std::string& gameDirectory) {
  if (!chosenExecutable.empty()) return PathFromLocal(chosenExecutable);
  return PathFromLocal(gameDirectory) / "tomb4.exe";
}

// Throws ConversionError before returning anything, so no file is touched on a bad value; the
// order of the writes matters because PatchRuns lets later bytes win where writes overlap.
std::vector<PatchWrite> BuildPatch(const GlyphTable& table, const ParameterTexts& texts,
                                   std::vector<EncodingMessage>& messages) {
  const double resolution1 = LenientParse(texts.Resolution1);
  const double resolution2 = LenientParse(texts.Resolution2);
  // Both reciprocals are computed, under Explained's labels, before the mode is chosen, even
  // though legacy mode writes neither.
  const double inverse1 =
      Explained([&] { return "height resolution '" + texts.Resolution1 + "'"; }, [&] { return Divide(1.0, resolution1); });
  const double inverse2 =
      Explained([&] { return "width resolution '" + texts.Resolution2 + "'"; }, [&] { return Divide(1.0, resolution2); });
  const GlyphRecordSettings recordSettings = RecordSettings(table, texts);

  std::vector<PatchWrite> writes;
  // The hex texts are the patch's own fixed, well-formed constants: read directly, they give
  // the bytes HexToBytes gives and can raise none of its messages.
  const auto hex = [&](std::uint32_t offset, std::string_view text) {
    // Two hex digits per byte: "0000E043" gives 00 00 E0 43, the little-endian single 0x43E00000,
    // which is 448.0; 'E' and '0' give 14 << 4 | 0 = 0xE0.
    Bytes bytes(text.size() / 2);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      bytes[k] = static_cast<std::uint8_t>(HexDigitValue(text[2 * k]) << 4 | HexDigitValue(text[2 * k + 1]));
    }
    writes.push_back({offset, std::move(bytes)});
  };
  const auto single = [&](std::uint32_t offset, double value) {
    // The write is pushed empty and then filled in place; Append's clamping result is not used
    // here.
    writes.push_back({offset, {}});
    Append(writes.back().bytes, SingleBytes(value), messages);
  };

  // The code's pointers at the reciprocals in use: each the 32-bit address of its target.
  const auto pointAt = [](std::uint32_t target) {
    // For example kLegacyWidthReciprocal 0x0A727C becomes address 0x4A727C, written low byte first
    // as 7C 72 4A 00.
    const std::uint32_t address = PatchMap::kImageBase + target;
    return Bytes{static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                 static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 24)};
  };
  const auto point = [&](std::uint32_t widthTarget, std::uint32_t heightTarget) {
    for (std::uint32_t use : PatchMap::kWidthReciprocalUses) writes.push_back({use, pointAt(widthTarget)});
    for (std::uint32_t use : PatchMap::kHeightReciprocalUses) writes.push_back({use, pointAt(heightTarget)});
  };

  hex(PatchMap::kFixed448, "0000E043");  // 448.0
  hex(PatchMap::kFixed224, "00006043");  // 224.0
  // An exact comparison: only 240 and 512 together take legacy mode; 240.5 or a swapped pair takes
  // custom mode.
  if (resolution1 == 240 && resolution2 == 512) {
    // The game's own reciprocals stay where they are, fixed at 1/512 and 1/240; the eight
    // bytes of the custom pair become no-ops.
    hex(PatchMap::kLegacyWidthReciprocal, "0000003B");
    hex(PatchMap::kLegacyHeightReciprocal, "8988883B");
    // These eight bytes cover both custom slots, 0x062FA6 and 0x062FAA, four bytes apart.
    hex(PatchMap::kCustomWidthReciprocal, "9090909090909090");
    point(PatchMap::kLegacyWidthReciprocal, PatchMap::kLegacyHeightReciprocal);
  } else {
    // The width slot gets 1/R2 and the height slot 1/R1, matching the pointers set next.
    single(PatchMap::kCustomWidthReciprocal, inverse2);
    single(PatchMap::kCustomHeightReciprocal, inverse1);
    point(PatchMap::kCustomWidthReciprocal, PatchMap::kCustomHeightReciprocal);
  }
  // The resolutions themselves are written in both modes.
  single(PatchMap::kResolution1, resolution1);
  single(PatchMap::kResolution2, resolution2);
  // Spacing and the compressed factor are parsed strictly, unlike the leniently parsed resolutions
  // and pixel counts.
  single(PatchMap::kSpacing,
         Explained([] { return std::string("spacing"); }, [&] { return StrictParse(texts.Spacing); }));
  single(PatchMap::kCompressedFactor, Explained([] { return std::string("compressed text factor"); },
                                                [&] { return StrictParse(texts.SquashedTextFactor); }));

  // The records lie end to end: one write of all of them.
  writes.push_back({PatchMap::kFirstRecord, {}});
  // The reference stays valid because nothing more is pushed onto writes before returning.
  Bytes& records = writes.back().bytes;
  records.reserve(static_cast<std::size_t>(GlyphTable::kCount) * PatchMap::kRecordSize);
  int index = 0;
  // The running index names the character in any ConversionError from its record.
  for (const GlyphEntry& entry : table) AppendGlyphRecord(records, index++, entry, recordSettings, messages);
  return writes;
}

// Merges the writes into runs of touching or overlapping bytes, so each run needs one positioned
// write: 4 bytes at 0x0A727C end at 0x0A7280, where the next write begins, and since begin <=
// runEnd they form one 8-byte run.
std::vector<PatchRun> PatchRuns(const std::vector<PatchWrite>& writes) {
  struct Span {
    std::uint32_t begin;
    std::uint32_t end;
  };
  std::vector<Span> spans;
  spans.reserve(writes.size());
  for (const PatchWrite& write : writes) {
    // Empty writes cover no bytes and are skipped in both passes.
    if (write.bytes.empty()) continue;
    spans.push_back({write.offset, write.offset + static_cast<std::uint32_t>(write.bytes.size())});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });

  std::vector<PatchRun> runs;
  std::uint32_t runEnd = 0;
  for (const Span& span : spans) {
    if (!runs.empty() && span.begin <= runEnd) {
      runEnd = std::max(runEnd, span.end);
    } else {
      // Closing a run sizes its buffer to the run's span; the zeros are all overwritten by the
      // copy below.
      if (!runs.empty()) runs.back().bytes.resize(runEnd - runs.back().offset);
      runs.push_back({span.begin, {}});
      runEnd = span.end;
    }
  }
  if (!runs.empty()) runs.back().bytes.resize(runEnd - runs.back().offset);

  // Every write lies inside exactly one run; copying in the writes' order lets later bytes win.
  for (const PatchWrite& write : writes) {
    if (write.bytes.empty()) continue;
    // upper_bound finds the first run starting after the write; every write starts at or after its
    // run's offset, so stepping back lands inside the runs.
    auto run = std::upper_bound(runs.begin(), runs.end(), write.offset,
                                [](std::uint32_t offset, const PatchRun& r) { return offset < r.offset; });
    --run;
    std::copy(write.bytes.begin(), write.bytes.end(),
              run->bytes.begin() + static_cast<std::ptrdiff_t>(write.offset - run->offset));
  }
  return runs;
}

// Returns the number of write calls, one per run; the file is closed before returning.
int WritePatch(const std::filesystem::path& path, const std::vector<PatchWrite>& writes) {
  const std::vector<PatchRun> runs = PatchRuns(writes);
  // in|out opens an existing file without truncating it and never creates one.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file.is_open()) throw std::runtime_error("Cannot open " + DisplayPath(path) + " for writing.");
  int calls = 0;
  for (const PatchRun& run : runs) {
    file.seekp(run.offset);
    file.write(reinterpret_cast<const char*>(run.bytes.data()),
               static_cast<std::streamsize>(run.bytes.size()));
    ++calls;
    if (!file) throw std::runtime_error("Cannot write " + DisplayPath(path) + ".");
  }
  file.flush();
  file.close();
  // close flushes, so a failed flush or close shows up in fail().
  if (file.fail()) throw std::runtime_error("Cannot write " + DisplayPath(path) + ".");
  return calls;
}

// Fills hex digits from the right and keeps the "0x" prefix, showing the low six digits: 0x0ACD98
// stays "0x0ACD98" and zero gives "0x000000".
std::string OffsetText(std::uint32_t offset) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x000000";
  for (std::size_t at = text.size(); offset != 0 && at > 2; offset >>= 4) text[--at] = kDigits[offset & 0xF];
  return text;
}

void ApplyRuns(PatchFile& file, const std::vector<PatchRun>& runs, const std::string& fileName,
               const std::string& backupNote) {
  // Every run's original bytes are read before the first write, so a failure at any run can be
  // undone; a failed read throws with nothing written.
  std::vector<Bytes> originals(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    originals[i].resize(runs[i].bytes.size());
    if (!file.Read(runs[i].offset, originals[i])) {
      throw PatchFailure("Cannot read " + fileName + " at offset " + OffsetText(runs[i].offset) + ".");
    }
  }

  // Always throws; each Write is called before && so one failed restore does not skip the others,
  // and the message tells whether the file is unchanged.
  const auto restore = [&](std::size_t written, const std::string& failure) {
    bool restored = true;
    for (std::size_t j = 0; j < written; ++j) restored = file.Write(runs[j].offset, originals[j]) && restored;
    restored = file.Flush() && restored;
    if (restored) throw PatchFailure(failure + " The original bytes were put back; the file is unchanged.");
    throw PatchFailure(failure + " Putting the original bytes back failed too: " + fileName +
                       " may be partly patched." + backupNote);
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (!file.Write(runs[i].offset, runs[i].bytes)) {
      // i + 1 includes the failing run, which may be partly written.
      restore(i + 1, "Writing " + fileName + " failed at offset " + OffsetText(runs[i].offset) + ".");
    }
  }
  // A failed flush may leave any run unwritten, so all runs are restored.
  if (!file.Flush()) restore(runs.size(), "Writing " + fileName + " failed.");

  Bytes readBack;
  // Reads the flushed bytes back and reports the first offset that differs, with the backup note.
  for (const PatchRun& run : runs) {
    readBack.assign(run.bytes.size(), 0);
    if (!file.Read(run.offset, readBack)) {
      throw PatchFailure("Cannot read back " + fileName + " at offset " + OffsetText(run.offset) + ".");
    }
    const auto differs = std::mismatch(run.bytes.begin(), run.bytes.end(), readBack.begin());
    if (differs.first != run.bytes.end()) {
      const auto at = run.offset + static_cast<std::uint32_t>(differs.first - run.bytes.begin());
      throw PatchFailure("Verification failed: " + fileName + " differs from the patch at offset " +
                         OffsetText(at) + "." + backupNote);
    }
  }
}

// Turns DiskPatchFile::Open's null result into a PatchFailure carrying its reason.
std::unique_ptr<PatchFile> OpenDiskPatchFile(const std::filesystem::path& path) {
  std::string failure;
  std::unique_ptr<PatchFile> file = DiskPatchFile::Open(path, failure);
  if (!file) throw PatchFailure(failure);
  return file;
}

// Checks in order (identity, size, content, backup) before ApplyRuns, so each refusal leaves the
// executable unwritten.
bool WriteSafely(const ConfirmedExecutable& confirmed, const std::vector<PatchRun>& runs, bool backup,
                 const PatchFileOpener& open) {
  const std::string name = DisplayPath(confirmed.file);
  std::unique_ptr<PatchFile> file = open(confirmed.file);
  if (!file) throw PatchFailure("Cannot open " + name + " for writing.");
  // The name may have been given to another file since the question, or the file changed.
  const FileIdentity opened = file->Identity();
  // Device and file number tell whether the name still leads to the confirmed file.
  if (opened.device != confirmed.identity.device || opened.number != confirmed.identity.number) {
    throw PatchFailure(name + " is no longer the file that was confirmed; nothing was written.");
  }
  if (opened.size != confirmed.identity.size) {
    throw PatchFailure(name + " changed after the confirmation (" + GroupedNumber(confirmed.identity.size) +
                       " bytes then, " + GroupedNumber(opened.size) + " now); nothing was written.");
  }
  // The whole file is read once; the same bytes are checked and become the backup, so the backup
  // matches what was confirmed.
  Bytes original(static_cast<std::size_t>(opened.size));
  if (!file->Read(0, original)) throw PatchFailure("Cannot read " + name + ".");
  if (const std::string problem = ConfirmedContentProblem(confirmed, original); !problem.empty()) {
    throw PatchFailure(problem + " Nothing was written.");
  }
  const BackupCheck kept = CheckBackup(confirmed.file);
  // An unusable backup stops the patch only when a backup is asked for.
  if (backup && kept.verdict == BackupCheck::Verdict::Unusable) throw PatchFailure(kept.reason);
  bool backupMade = false;
  if (backup) {
    const std::filesystem::path backupPath = BackupPath(confirmed.file);
    try {
      backupMade = WriteNewFile(backupPath, std::string_view(reinterpret_cast<const char*>(original.data()), original.size()));
    } catch (const std::system_error& error) {
      throw PatchFailure("Cannot write the backup " + DisplayPath(backupPath) + ": " + error.code().message() + ".");
    }
  }
  // The note is added to failures from ApplyRuns, pointing at a backup made now or one kept from
  // before.
  const std::string backupNote = backupMade || kept.verdict == BackupCheck::Verdict::Kept
                                     ? " The original is kept in " + DisplayPath(BackupPath(confirmed.file)) + "."
                                     : "";
  ApplyRuns(*file, runs, name, backupNote);
  return backupMade;
}

// Without a confirmation, the executable is checked at write time and the result is used as one.
bool WriteSafely(const std::filesystem::path& executable, const std::vector<PatchRun>& runs, bool backup,
                 const PatchFileOpener& open) {
  const ExecutableCheck check = CheckExecutable(executable);
  switch (check.verdict) {
    case ExecutableCheck::Verdict::Missing:
      throw PatchFailure(DisplayPath(executable) + " is no longer there.");
    case ExecutableCheck::Verdict::Refused:
    case ExecutableCheck::Verdict::ForeignGame:
      throw PatchFailure(check.reason);
    case ExecutableCheck::Verdict::NotWindowsProgram:
      throw PatchFailure(DisplayPath(executable.filename()) + " does not look like a Windows program.");
    case ExecutableCheck::Verdict::Ok:
      break;
  }
  return WriteSafely(ConfirmedExecutable{executable, check.file, check.identity, false, false}, runs, backup, open);
}

std::string PatchingErrorText(const std::string& reason) {
  return "Errors when modifying .exe!\r\nMake sure you have access rights and all parameters "
         "are correct.\r\n" +
         reason;
}

PatchCommand::PatchCommand(MessageBoxes& messages) : messages_(messages) {}

// Hex-digit messages are shown once per PatchCommand, since nothing shown here resets the flag;
// every other message is shown each time.
void PatchCommand::Report(const std::vector<EncodingMessage>& encodingMessages) {
  for (const EncodingMessage& message : encodingMessages) {
    if (message.problem == EncodingProblem::HexDigits) {
      if (hexErrorShown_) continue;
      hexErrorShown_ = true;
    }
    messages_.Show(message.text, kProgramTitle, MessageButtons::Ok, MessageIcon::None);
  }
}

// Skips the questions of Run; WriteSafely's path overload checks the executable instead.
bool PatchCommand::ModifyExe(const GlyphTable& table, const ParameterTexts& texts,
                             const std::filesystem::path& executable) {
  return Write(table, texts, executable, std::nullopt);
}

bool PatchCommand::Write(const GlyphTable& table, const ParameterTexts& texts,
                         const std::filesystem::path& executable, const std::optional<ConfirmedExecutable>& confirmed) {
  std::vector<EncodingMessage> encodingMessages;
  std::vector<PatchWrite> writes;
  try {
    // Every byte is known before the file is opened: a bad value leaves it untouched.
    writes = BuildPatch(table, texts, encodingMessages);
  } catch (const ConversionError& error) {
    // Messages gathered before the failure are still shown, ahead of the error.
    Report(encodingMessages);
    ShowPatchingError(error.what());
    return false;
  }
  Report(encodingMessages);
  try {
    const std::vector<PatchRun> runs = PatchRuns(writes);
    // A backup is always requested here.
    backupMade_ = confirmed ? WriteSafely(*confirmed, runs, true, OpenFile)
                            : WriteSafely(executable, runs, true, OpenFile);
    // Records the file actually written, through the link when a link was named.
    patched_ = confirmed ? confirmed->file : WriteTarget(executable);
  } catch (const PatchFailure& error) {
    ShowPatchingError(error.what());
    return false;
  }
  return true;
}

bool PatchCommand::Run(const GlyphTable& table, const ParameterTexts& texts,
                       const std::filesystem::path& executable) {
  // The checks come before the confirmation: the user is never asked about a patch that
  // cannot happen.
  const std::optional<ConfirmedExecutable> confirmed = ExecutableMayBeUsed(
      executable, FileAccess::ReadWrite, "Patch it anyway?",
      {[this](const ExecutableCheck& check) {
         if (check.verdict == ExecutableCheck::Verdict::Missing) {
           messages_.Show(kExecutableNotFound, kProgramTitle, MessageButtons::Ok, MessageIcon::None);
         } else {
           ShowPatchingError(check.reason);
         }
       },
       [this](const std::string& question) {
         return messages_.Show(question, kProgramTitle, MessageButtons::OkCancelDefaultCancel,
                               MessageIcon::Warning) == MessageAnswer::Ok;
       }});
  // Nothing to do: either the callbacks already told the user or the user declined.
  if (!confirmed) return false;
  // Checked before the final question so the user is not asked about a patch whose backup cannot
  // be written; WriteSafely checks it again.
  if (const BackupCheck backup = CheckBackup(confirmed->file); backup.verdict == BackupCheck::Verdict::Unusable) {
    ShowPatchingError(backup.reason);
    return false;
  }
  if (messages_.Show(ConfirmationText(*confirmed), "Confirm file modifying", MessageButtons::OkCancel,
                     MessageIcon::None) != MessageAnswer::Ok) {
    return false;
  }
  // What is written is the file that was confirmed, or nothing.
  return Write(table, texts, executable, confirmed);
}

void PatchCommand::ShowPatchingError(const std::string& reason) {
  messages_.Show(PatchingErrorText(reason), kPatchingErrorTitle, MessageButtons::Ok,
                 MessageIcon::Critical);
}

}  // namespace tesnik
