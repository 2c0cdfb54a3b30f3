/*
 * Implements the import command, which reads the character table back from a patched executable
 * and saves it as a preset. AddImportCommand binds the arguments to a shared ImportOptions and
 * returns a run that calls Import with them. Import first checks the three number texts, then
 * refuses an unsuitable output, then checks the executable. It then reads the table through
 * ImportGameTable and loads the preset lines back through the loader before it writes the file.
 */
#include "cli/import_command.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_messages.h"
#include "core/errors.h"
#include "core/message_texts.h"
#include "core/native_files.h"
#include "core/number_text.h"
#include "core/safe_file.h"
#include "operations/import_game_table.h"
#include "operations/output_refusal.h"
#include "patch/table_import.h"
#include "preset/preset_file.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

struct ImportOptions {
  std::string exe;
  std::string preset;
  std::string addPixelsLeft = "0";
  std::string addPixelsRight = "0";
  std::string baselineAbs = "0";
  bool force = false;
};

int Import(const ImportOptions& options, std::ostream& out, std::ostream& err) {
  // The three texts are saved, so they must be what the loader accepts, and whole numbers.
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"--add-pixels-left", options.addPixelsLeft},
                                  {"--add-pixels-right", options.addPixelsRight},
                                  {"--baseline-abs", options.baselineAbs}}) {
    bool whole = false;
    try {
      const double value = StrictParse(text);
      // 12.5 fails the Truncate test, and a value that ToInt16 does not give back unchanged fails
      // the second. Any ConversionError leaves whole false, which is a usage error.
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
  // The output is judged before the executable is opened, so a refused target costs no reading.
  if (const std::string refusal = OutputRefusal(output, OutputKind::Preset, options.force, exe); !refusal.empty()) {
    err << kSaveAccessError << '\n' << refusal << '\n';
    return kExitFailure;
  }
  // Only read access is asked, and only whether the check allowed going on is used here.
  if (!Checked(exe, FileAccess::Read, options.force, "Import from it anyway?", kImportError, err)) {
    return kExitFailure;
  }
  ParameterTexts madeWith;
  madeWith.AddPixelsLeft = options.addPixelsLeft;
  madeWith.AddPixelsRight = options.addPixelsRight;
  madeWith.BaselineAbs = options.baselineAbs;
  const Outcome<ImportedTable> read = ImportGameTable(exe, madeWith);
  // A failed read prints its headline and reason and gives kExitFailure.
  if (!read) return Refused(read.Why(), err);
  const ImportedTable& imported = *read;
  // A warning does not stop the import: it goes to err and the preset is still written.
  if (const std::string warning = ImportWarningText(imported); !warning.empty()) err << AsLines(warning) << '\n';

  std::vector<std::string> lines;
  try {
    PresetContents contents;  // the window's start, with the table and fields read back
    contents.texts = imported.texts;
    contents.table = imported.table;
    // The same texts the command was given become preset fields, so the saved preset records what
    // the patch was made with.
    lines = PresetLines(contents);
    // The editor must load what is saved: the lines go through the loader before the file.
    PresetContents loaded;
    // Loading the lines into a fresh PresetContents proves they can be read. A throw here returns
    // before the file is written.
    ApplyPresetLines(lines, loaded);
  } catch (const std::exception& error) {
    err << kImportError << '\n' << "The table read back cannot be saved as a preset: " << error.what() << '\n';
    return kExitFailure;
  }
  try {
    // Only this write touches the output file.
    WritePresetFile(output, lines);
  } catch (const std::exception& error) {
    err << kSaveAccessError << '\n' << DisplayPath(output) << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  out << "Imported " << GlyphTable::kCount << " characters from " << DisplayPath(exe) << " into " << DisplayPath(output)
      << ".\n";
  return kExitSuccess;
}

}  // namespace

CommandRun AddImportCommand(CLI::App& command) {
  // Shared ownership keeps the options alive inside the returned run, since CLI11 parses into them
  // after this function returns.
  auto options = std::make_shared<ImportOptions>();
  command.add_option("EXE", options->exe, "The patched executable")->required();
  command.add_option("PRESET", options->preset, "The preset (.tps) to write")->required();
  command.add_option("--add-pixels-left", options->addPixelsLeft, "AddPixelsLeft the patch was made with")->capture_default_str();
  command.add_option("--add-pixels-right", options->addPixelsRight, "AddPixelsRight the patch was made with")->capture_default_str();
  command.add_option("--baseline-abs", options->baselineAbs, "BaselineAbs the patch was made with")->capture_default_str();
  command.add_flag("--force", options->force,
                   "Read a file that does not look like a Windows program; replace a PRESET that is no preset");
  // The run reads the options only when it is called, after parsing has filled them.
  return [options](std::ostream& out, std::ostream& err) { return Import(*options, out, err); };
}

}  // namespace tesnik
