// Main window: Import table from tomb4.exe.
#include <exception>
#include <string>

#include "core/errors.h"
#include "patch/executable_check.h"
#include "patch/patcher.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

namespace {

constexpr const char* kImportDialogTitle = "Import table from tomb4.exe";
constexpr const char* kImportFilter = "tomb4.exe|tomb4.exe|Programs (*.exe)|*.exe|All Files (*.*)|*.*";
constexpr const char* kImportTitle = "Import table";
constexpr const char* kImportError = "Error reading the table from the file!";

}  // namespace

// The open dialog starts at the current executable path; cancelling ends the import with no
// message. A chosen file is checked, then read with the current padding and baseline settings and
// applied as one undo step.
void MainWindowLogic::ImportTableClicked() {
  const auto chosen = Services.ShowOpenDialog(
      {kImportDialogTitle, ExecutablePath(State).string(), kImportFilter});
  if (!chosen) return;
  // Each failure shows the same heading, with its own reason on the next line.
  const auto fail = [&](const std::string& reason) {
    Services.Show(std::string(kImportError) + "\r\n" + reason, kImportTitle, MessageButtons::Ok,
                  MessageIcon::Warning);
  };
  const ExecutableCheck check = CheckExecutable(*chosen, FileAccess::Read);
  switch (check.verdict) {
    case ExecutableCheck::Verdict::Missing:
    case ExecutableCheck::Verdict::Refused:
      fail(check.reason);
      return;
    case ExecutableCheck::Verdict::NotWindowsProgram:
      // Cancel is the default button, so only an explicit OK goes on to read the file.
      if (Services.Show(NotWindowsProgramQuestion(*chosen, "Import from it anyway?"), kImportTitle,
                        MessageButtons::OkCancelDefaultCancel, MessageIcon::Warning) != MessageAnswer::Ok) {
        return;
      }
      break;
    case ExecutableCheck::Verdict::Ok:
      break;
  }
  ImportedTable imported;
  try {
    // A ConversionError is reported with the BaselineAbs text in quotes, and any other exception
    // shows its own text. Either way nothing is applied.
    imported = ImportTableFromFile(*chosen, State.AddPixelsLeft, State.AddPixelsRight, State.BaselineAbs);
  } catch (const ConversionError& error) {
    fail(std::string("BaselineAbs '") + State.BaselineAbs + "': " + error.what());
    return;
  } catch (const std::exception& error) {
    fail(error.what());
    return;
  }
  // Applied first, so the list of inexact characters shows over the already changed table.
  ApplyImportedTable(imported);
  if (!imported.inexact.empty()) {
    std::string text = "Some characters could not be read back exactly and were imported as near as possible:";
    for (const std::string& line : imported.inexact) text += "\r\n" + line;
    Services.Show(text, kImportTitle, MessageButtons::Ok, MessageIcon::Warning);
  }
}

void MainWindowLogic::ApplyImportedTable(const ImportedTable& imported) {
  // Committed before the snapshot, so the undo step restores pending typed edits too.
  CommitFieldEdits();
  const EditSnapshot before = Snapshot();
  // Every index from kLowerBound to kUpperBound, both included, is overwritten.
  for (int index = GlyphTable::kLowerBound; index <= GlyphTable::kUpperBound; ++index) {
    Table.Set(index, imported.table.At(index));
  }
  // Through the fields' own change logic, as typing would.
  SetText(ParameterField::Resolution1, imported.resolution1);
  SetText(ParameterField::Resolution2, imported.resolution2);
  SetText(ParameterField::Spacing, imported.spacing);
  SetText(ParameterField::SquashedTextFactor, imported.squashedTextFactor);
  RefreshSelection();
  // Table, parameter texts and selection together become one 'import table' undo step.
  RecordSnapshot(before, "import table");
}

}  // namespace tesnik
