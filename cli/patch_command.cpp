/*
 * Adds the `patch` subcommand and runs it. The options are parsed into a shared PatchOptions.
 * Patch then opens the preset and checks the executable for read-write access through Checked. It
 * encodes the preset's table and texts into writes and merges them into runs. It then either lists
 * the runs (--dry-run) or writes them through the confirmed file, with a backup unless
 * --no-backup. Each failure prints the patching error text on err and returns kExitFailure.
 */
#include "cli/patch_command.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_messages.h"
#include "core/errors.h"
#include "core/message_texts.h"
#include "core/native_files.h"
#include "operations/open_preset.h"
#include "patch/patcher.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

struct PatchOptions {
  std::string preset;
  std::string exe = "tomb4.exe";
  bool dryRun = false;
  bool noBackup = false;
  bool force = false;
};

void PrintRuns(std::ostream& out, const std::vector<PatchRun>& runs) {
  for (const PatchRun& run : runs) out << "  " << OffsetText(run.offset) << "  " << run.bytes.size() << " bytes\n";
}

std::size_t ByteCount(const std::vector<PatchRun>& runs) {
  std::size_t count = 0;
  for (const PatchRun& run : runs) count += run.bytes.size();
  return count;
}

int Patch(const PatchOptions& options, std::ostream& out, std::ostream& err) {
  const Outcome<PresetContents> preset = OpenPreset(PathFromArgument(options.preset));
  if (!preset) return Refused(preset.Why(), err);
  const fs::path exe = PathFromArgument(options.exe);
  // The patching error heading with an empty reason; its last character is cut off before Checked
  // is given it.
  const std::string errorText = AsLines(PatchingErrorText(""));
  const std::optional<ConfirmedExecutable> confirmed = Checked(
      exe, FileAccess::ReadWrite, options.force, "Patch it anyway?", errorText.substr(0, errorText.size() - 1), err);
  if (!confirmed) return kExitFailure;

  StreamMessages messages(err);
  PatchCommand reporter(messages);
  std::vector<EncodingMessage> encodingMessages;
  std::vector<PatchRun> runs;
  try {
    // BuildPatch can add to encodingMessages before it throws, so the messages are reported on
    // both paths, ahead of the error text.
    const std::vector<PatchWrite> writes = BuildPatch(preset->table, preset->texts, encodingMessages);
    reporter.Report(encodingMessages);
    // Merges the individual writes into runs. PrintRuns lists each run's offset and length, and
    // ByteCount sums those lengths.
    runs = PatchRuns(writes);
  } catch (const ConversionError& error) {
    reporter.Report(encodingMessages);
    err << AsLines(PatchingErrorText(error.what())) << '\n';
    return kExitFailure;
  }

  if (options.dryRun) {
    out << "Would write " << ByteCount(runs) << " bytes in " << runs.size() << " runs to " << DisplayPath(exe) << ":\n";
    PrintRuns(out, runs);
    return kExitSuccess;
  }
  bool backupMade = false;
  try {
    // Written through the file the checks looked at, or not at all.
    backupMade = WriteSafely(*confirmed, runs, !options.noBackup);
  } catch (const PatchFailure& error) {
    err << AsLines(PatchingErrorText(error.what())) << '\n';
    return kExitFailure;
  }
  out << "Wrote " << ByteCount(runs) << " bytes in " << runs.size() << " runs to " << DisplayPath(exe) << ":\n";
  PrintRuns(out, runs);
  // The backup path is printed only when WriteSafely reports that it made one; with --no-backup it
  // is asked for none.
  if (backupMade) out << "The original is kept in " << DisplayPath(BackupPath(confirmed->file)) << ".\n";
  out << "EXE patched!\n";
  return kExitSuccess;
}

}  // namespace

CommandRun AddPatchCommand(CLI::App& command) {
  // Shared so the options outlive this function: CLI11 writes the parsed values into these fields,
  // and the returned lambda reads them when the command runs.
  auto options = std::make_shared<PatchOptions>();
  command.add_option("PRESET", options->preset, "The preset (.tps) to patch with")->required();
  command.add_option("--exe", options->exe, "The executable to patch")->capture_default_str();
  command.add_flag("--dry-run", options->dryRun, "Print what would be written; write nothing");
  command.add_flag("--no-backup", options->noBackup, "Make no tomb4.exe.bak");
  command.add_flag("--force", options->force, "Patch a file that does not look like a Windows program");
  return [options](std::ostream& out, std::ostream& err) { return Patch(*options, out, err); };
}

}  // namespace tesnik
