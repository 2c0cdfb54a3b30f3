/*
 * Imports the glyph table from the game's executable. The open dialog starts at the configured
 * game's executable, and the chosen file goes through the executable check, which may ask whether
 * to go on. The table is then read with ImportGameTable and laid over the document by
 * ApplyImportedTable as one ChangeWhole step. The status line names the file, and anything
 * ImportWarningText reports is shown afterwards. Every failure is shown through one lambda,
 * prefixed by kImportError.
 */
#include "ui/main/import_table.h"

#include <exception>
#include <string>

#include "core/errors.h"
#include "core/message_texts.h"
#include "operations/import_game_table.h"
#include "patch/executable_check.h"
#include "patch/patcher.h"
#include "ui/document/edit_document.h"
#include "ui/main/tool_context.h"
#include "ui/platform.h"

namespace tesnik {

namespace {

constexpr const char* kImportDialogTitle = "Import table from tomb4.exe";
constexpr const char* kImportTitle = "Import table";

}  // namespace

bool ImportTable(const ToolContext& tools) {
  Platform& platform = tools.platform;
  const auto chosen = platform.ShowOpenDialog(
      {kImportDialogTitle, ExecutablePath(tools.run.GameExecutable, tools.run.GameDirectory).string(), kExecutableFilter});
  if (!chosen) return false;
  const auto fail = [&](const std::string& reason) {
    platform.Show(std::string(kImportError) + "\r\n" + reason, kImportTitle, MessageButtons::Ok,
                  MessageIcon::Warning);
  };
  // Given two callbacks, the check shows a failed check's reason, and asks a question whose
  // default is Cancel; only Ok counts as yes. An empty result stops the import.
  const bool mayImport = ExecutableMayBeUsed(
      *chosen, FileAccess::Read, "Import from it anyway?",
      {[&](const ExecutableCheck& check) { fail(check.reason); },
       [&](const std::string& question) {
         return platform.Show(question, kImportTitle, MessageButtons::OkCancelDefaultCancel,
                              MessageIcon::Warning) == MessageAnswer::Ok;
       }}).has_value();
  if (!mayImport) return false;
  const Outcome<ImportedTable> imported = ImportGameTable(*chosen, tools.document.Texts());
  // A failed read is shown with its reason and leaves the document unchanged.
  if (!imported) {
    fail(imported.Why().reason);
    return false;
  }
  ApplyImportedTable(tools.document, *imported);
  tools.host.ReportOutcome("Table imported from " + FullPath(*chosen));
  if (const std::string text = ImportWarningText(*imported); !text.empty()) {
    platform.Show(text, kImportTitle, MessageButtons::Ok, MessageIcon::Warning);
  }
  return true;
}

void ApplyImportedTable(EditDocument& document, const ImportedTable& imported) {
  // Field text still being typed is committed before the snapshot, so the change starts from it.
  document.CommitTypedTexts();
  EditSnapshot after = document.Snapshot();
  // The whole table and all texts are replaced, and the rest of the snapshot is kept as it was.
  after.table = imported.table;
  // The four texts read back, and the three the table was computed with as a preset holds them.
  after.texts = imported.texts;
  document.ChangeWhole(after, "import table");
}

}  // namespace tesnik
