/*
 * Parses the tesnik command line with CLI11 and runs one subcommand without a window.
 * RunCommandLine binds each subcommand's options to local option structs, parses once, then hands
 * control to the chosen subcommand. Patch and Import read those structs and write what they did to
 * `out` and every message-box text to `err`. Both share Checked, which runs the executable check
 * and turns its questions into a need for --force. StreamMessages lets the patcher's reporter
 * print its boxes. Each step returns at its first failure with kExitFailure, and wrong arguments
 * give kExitUsage.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/font_page_commands.h"
#include "cli/plain_preset_target.h"
#include "cli/strings_command.h"
#include "core/errors.h"
#include "core/native_files.h"
#include "core/number_text.h"
#include "core/safe_file.h"
#include "patch/executable_check.h"
#include "patch/patcher.h"
#include "patch/table_import.h"
#include "preset/preset_file.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

// The window's texts, shown here as lines.
constexpr const char* kPresetLoadError =
    "Error opening file! Make sure that selected preset isn't corrupted.";
constexpr const char* kImportError = "Error reading the table from the file!";
constexpr const char* kPresetSaveError = "Error saving file! Make sure that you have access rights.";
// Where the main window's rulers start.
constexpr float kRuler1StartTop = -500;
constexpr float kRuler2StartTop = -20;

// Rewrites each CR LF pair as one line feed in place, and the next search resumes at the replaced
// position. For "a\r\n\r\nb" the first pass gives "a\n\r\nb" and the second gives "a\n\nb". A lone
// CR is kept.
std::string AsLines(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

// Message boxes as lines on standard error; a question is answered No.
class StreamMessages : public MessageBoxes {
 public:
  explicit StreamMessages(std::ostream& err) : err_(err) {}
  // Prints the text and answers Ok only to a box whose buttons are Ok. Any other box gets Cancel,
  // so a question is never taken as yes.
  MessageAnswer Show(const std::string& text, const std::string&, MessageButtons buttons,
                     MessageIcon) override {
    err_ << AsLines(text) << '\n';
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
  }

 private:
  std::ostream& err_;
};

// Filled by RunCommandLine from the patch subcommand. exe defaults to tomb4.exe, and --help shows
// that default through capture_default_str.
struct PatchOptions {
  std::string preset;
  std::string exe = "tomb4.exe";
  bool dryRun = false;
  bool noBackup = false;
  bool force = false;
};

// The three numbers stay texts because they are handed on and saved as given. Import checks them
// before it looks at any file.
struct ImportOptions {
  std::string exe;
  std::string preset;
  std::string addPixelsLeft = "0";
  std::string addPixelsRight = "0";
  std::string baselineAbs = "0";
  bool force = false;
};

// Loads a preset's fields and table, without its picture. Throws with the loader's reason.
void LoadPreset(const fs::path& path, EditorState& state, GlyphTable& table) {
  PlainPresetTarget target(state, table);
  // Reads the whole file, splits it into lines and applies them in order to state and table. The
  // first line the loader rejects ends the load with its exception.
  for (const std::string& line : SplitPresetLines(ReadPresetFile(path))) ApplyPresetLine(line, target);
}

void PrintRuns(std::ostream& out, const std::vector<PatchRun>& runs) {
  // One line per run: its offset as OffsetText writes it, then its length in bytes.
  for (const PatchRun& run : runs) out << "  " << OffsetText(run.offset) << "  " << run.bytes.size() << " bytes\n";
}

std::size_t ByteCount(const std::vector<PatchRun>& runs) {
  // The total of every run's bytes, the figure the summary line shows. No runs gives zero.
  std::size_t count = 0;
  for (const PatchRun& run : runs) count += run.bytes.size();
  return count;
}

// The checks of the Patch button and the import; a question is refused unless forced.
bool Checked(const fs::path& exe, FileAccess access, bool force, const std::string& goOn,
             const std::string& errorText, std::ostream& err) {
  // ExecutableMayBeUsed gets two callbacks. The first prints what stops the command, the second
  // answers a question. The result tells whether the command may go on.
  return ExecutableMayBeUsed(
      exe, access, goOn,
      {[&](const ExecutableCheck& check) {
         // A missing file gets kExecutableNotFound only when it was to be written. A missing file
         // that is only read gets errorText.
         const bool notFound = check.verdict == ExecutableCheck::Verdict::Missing && access == FileAccess::ReadWrite;
         err << (notFound ? kExecutableNotFound : errorText) << '\n' << check.reason << '\n';
       },
       [&](const std::string& question) {
         // With --force every question is answered yes, and it is not printed.
         if (force) return true;
         err << question << '\n' << "Not done: give --force to go on anyway.\n";
         return false;
       }});
}

// Loads the preset, checks the executable, builds the writes, then writes them, or with --dry-run
// only lists them. The preset is loaded first, so a bad preset fails before the program is looked
// at.
int Patch(const PatchOptions& options, std::ostream& out, std::ostream& err) {
  EditorState state;
  GlyphTable table;
  try {
    LoadPreset(PathFromArgument(options.preset), state, table);
  } catch (const std::exception& error) {
    err << kPresetLoadError << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  const fs::path exe = PathFromArgument(options.exe);
  const std::string errorText = AsLines(PatchingErrorText(""));
  if (!Checked(exe, FileAccess::ReadWrite, options.force, "Patch it anyway?",
               errorText.substr(0, errorText.size() - 1), err)) {
    return kExitFailure;
  }

  StreamMessages messages(err);
  // The reporter shows its encoding messages through StreamMessages, so they reach err as lines.
  PatchCommand reporter(messages);
  std::vector<EncodingMessage> encodingMessages;
  std::vector<PatchRun> runs;
  try {
    // BuildPatch fills encodingMessages as it goes. They are reported both on success and after a
    // ConversionError, so messages gathered before the failure are still shown.
    const std::vector<PatchWrite> writes = BuildPatch(table, state, encodingMessages);
    reporter.Report(encodingMessages);
    runs = PatchRuns(writes);
  } catch (const ConversionError& error) {
    reporter.Report(encodingMessages);
    err << AsLines(PatchingErrorText(error.what())) << '\n';
    return kExitFailure;
  }

  // The dry run ends once the runs are known. The checks and the build have run, but nothing is
  // written and no backup is made.
  if (options.dryRun) {
    out << "Would write " << ByteCount(runs) << " bytes in " << runs.size() << " runs to " << DisplayPath(exe) << ":\n";
    PrintRuns(out, runs);
    return kExitSuccess;
  }
  bool backupMade = false;
  try {
    // A backup is asked for unless --no-backup is given. The result tells whether one was made,
    // and that decides the closing backup line.
    backupMade = WriteSafely(exe, runs, !options.noBackup);
  } catch (const PatchFailure& error) {
    err << AsLines(PatchingErrorText(error.what())) << '\n';
    return kExitFailure;
  }
  out << "Wrote " << ByteCount(runs) << " bytes in " << runs.size() << " runs to " << DisplayPath(exe) << ":\n";
  PrintRuns(out, runs);
  // Printed only when this run made a backup.
  if (backupMade) out << "The original is kept in " << DisplayPath(BackupPath(exe)) << ".\n";
  out << "EXE patched!\n";
  return kExitSuccess;
}

// Why the import must not write its preset to `output`, or empty: never over the program it
// reads or its backup; over an existing file only when it is a preset, or when forced.
std::string OutputRefusal(const fs::path& output, const fs::path& exe, bool force) {
  std::error_code error;
  // An error from exists counts as "does not exist", so the output is then allowed.
  if (!fs::exists(output, error)) return {};
  // The program and its backup are refused before --force is looked at, so forcing never lets the
  // preset replace either.
  for (const fs::path& kept : {exe, BackupPath(exe)}) {
    if (SameFile(output, kept)) {
      return DisplayPath(output) + " is " + DisplayPath(kept) + " itself; the preset would replace it.";
    }
  }
  // Anything that is not a regular file, such as a directory, passes here. A regular file passes
  // only if it starts with a preset line or --force is given.
  if (force || !fs::is_regular_file(output, error) || StartsWithPresetLine(output)) return {};
  return DisplayPath(output) + " is not a preset (it does not start with a preset line).\n"
         "Not done: give --force to replace it.";
}

// Checks the number texts, the output path and the executable in that order, all before the table
// is read. It then proves that the preset lines load before it writes them.
int Import(const ImportOptions& options, std::ostream& out, std::ostream& err) {
  // The three texts are saved, so they must be what the loader accepts, and whole numbers.
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"--add-pixels-left", options.addPixelsLeft},
                                  {"--add-pixels-right", options.addPixelsRight},
                                  {"--baseline-abs", options.baselineAbs}}) {
    bool whole = false;
    try {
      const double value = StrictParse(text);
      // Two tests must hold: 12.5 fails the Truncate test, and a value that ToInt16 does not give
      // back unchanged fails the second. Any ConversionError, from parsing or converting, leaves
      // whole false.
      whole = Truncate(value) == value && ToInt16(value) == value;
    } catch (const ConversionError&) {
    }
    if (!whole) {
      err << name << ": '" << VisibleText(text) << "' is not a whole number from -32768 to 32767.\n";
      return kExitUsage;
    }
  }
  const fs::path exe = PathFromArgument(options.exe);
  const fs::path output = PathFromArgument(options.preset);
  try {
    // A refused target is reported with the save heading, the path and the reason.
    RefuseIrregularTarget(output);
  } catch (const FileRefused& refused) {
    err << kPresetSaveError << '\n' << DisplayPath(output) << '\n' << refused.what() << '\n';
    return kExitFailure;
  }
  if (const std::string refusal = OutputRefusal(output, exe, options.force); !refusal.empty()) {
    err << kPresetSaveError << '\n' << refusal << '\n';
    return kExitFailure;
  }
  // Only read access is asked, so a missing executable is reported under kImportError, not
  // kExecutableNotFound.
  if (!Checked(exe, FileAccess::Read, options.force, "Import from it anyway?", kImportError, err)) {
    return kExitFailure;
  }
  ImportedTable imported;
  try {
    // The same three texts that passed the check above are handed to the import as given.
    imported = ImportTableFromFile(exe, options.addPixelsLeft, options.addPixelsRight, options.baselineAbs);
  } catch (const std::exception& error) {
    err << kImportError << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  // A warning does not stop the import: it goes to err and the preset is still written.
  if (const std::string warning = ImportWarningText(imported); !warning.empty()) err << AsLines(warning) << '\n';

  EditorState state;
  // A default-built EditorState gets the imported fields on top.
  ApplyImportedFields(imported, state);
  std::vector<std::string> lines;
  try {
    // The ruler start positions are fixed here, since the import has no window to take them from.
    lines = PresetLines(state, imported.table, kRuler1StartTop, kRuler2StartTop);
    // The editor must load what is saved: the lines go through the loader before the file.
    EditorState loaded;
    GlyphTable loadedTable;
    PlainPresetTarget target(loaded, loadedTable);
    // A throw on any line jumps to the error report, so the file is written only after every line
    // has loaded.
    for (const std::string& line : lines) ApplyPresetLine(line, target);
  } catch (const std::exception& error) {
    err << kImportError << '\n' << "The table read back cannot be saved as a preset: " << error.what() << '\n';
    return kExitFailure;
  }
  try {
    // Only this write touches the output. Every earlier failure returns before it.
    WritePresetFile(output, lines);
  } catch (const std::exception& error) {
    err << kPresetSaveError << '\n' << DisplayPath(output) << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  // The count printed is GlyphTable::kCount whatever was read.
  out << "Imported " << GlyphTable::kCount << " characters from " << DisplayPath(exe) << " into " << DisplayPath(output)
      << ".\n";
  return kExitSuccess;
}

}  // namespace

// Builds the CLI11 app, parses once and runs the one chosen subcommand. Usage problems become
// kExitUsage.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app("Tesnik: edits the character table of tomb4.exe. These commands need no window.",
               "tesnik");
  app.set_version_flag("--version", std::string("tesnik ") + TESNIK_VERSION);
  // No subcommand, or more than one, ends as a parse error.
  app.require_subcommand(1);
  // The same command line on every platform: on Windows too an argument that starts with '/'
  // is a path, never an option.
  app.allow_windows_style_options(false);

  PatchOptions patch;
  CLI::App* patchCommand = app.add_subcommand("patch", "Patch tomb4.exe with the table and fields of a preset.");
  patchCommand->add_option("PRESET", patch.preset, "The preset (.tps) to patch with")->required();
  patchCommand->add_option("--exe", patch.exe, "The executable to patch")->capture_default_str();
  patchCommand->add_flag("--dry-run", patch.dryRun, "Print what would be written; write nothing");
  patchCommand->add_flag("--no-backup", patch.noBackup, "Make no tomb4.exe.bak");
  patchCommand->add_flag("--force", patch.force, "Patch a file that does not look like a Windows program");

  ImportOptions import;
  CLI::App* importCommand =
      app.add_subcommand("import", "Read the table back from an executable and save it as a preset.");
  importCommand->add_option("EXE", import.exe, "The patched executable")->required();
  importCommand->add_option("PRESET", import.preset, "The preset (.tps) to write")->required();
  importCommand->add_option("--add-pixels-left", import.addPixelsLeft, "AddPixelsLeft the patch was made with")->capture_default_str();
  importCommand->add_option("--add-pixels-right", import.addPixelsRight, "AddPixelsRight the patch was made with")->capture_default_str();
  importCommand->add_option("--baseline-abs", import.baselineAbs, "BaselineAbs the patch was made with")->capture_default_str();
  importCommand->add_flag("--force", import.force,
                          "Read a file that does not look like a Windows program; replace a PRESET that is no preset");

  const FontPageCommands fontPage(app);

  StringsOptions strings;
  CLI::App* stringsCommand = app.add_subcommand("strings", "Check every string of a language file against a table.");
  AddStringsOptions(*stringsCommand, strings);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // app.exit prints the help, the version or the parse error and gives its code. Code 0, as for
    // --help or --version, maps to success, and any other code to kExitUsage.
    const int code = app.exit(error, out, err);
    return code == 0 ? kExitSuccess : kExitUsage;
  }
  // The chosen subcommand is found in this order. Import is the one left, since exactly one
  // subcommand was required.
  if (fontPage.Chosen()) return fontPage.Run(out, err);
  if (*stringsCommand) return RunStrings(strings, out, err);
  if (*patchCommand) return Patch(patch, out, err);
  return Import(import, out, err);
}

}  // namespace tesnik
