/*
 * Runs the font sheet dialog and, once it is accepted, lays its sheet over the edit as a single
 * document change, then reports the full path the sheet was saved to.
 */
#include "ui/main/new_sheet_from_font.h"

#include "ui/document/edit_document.h"
#include "ui/main/tool_context.h"
#include "ui/sheet/font_sheet.h"
#include "ui/sheet/font_sheet_dialog.h"

namespace tesnik {

bool NewSheetFromFont(const ToolContext& tools) {
  FontSheetDialog dialog(tools.platform, tools.parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  ApplyFontSheet(tools.document, dialog.Sheet(), dialog.SavedPath());
  tools.host.ReportOutcome("Sheet written to " + FullPath(dialog.SavedPath()));
  return true;
}

void ApplyFontSheet(EditDocument& document, const FontSheet& sheet, const std::string& savedPath) {
  // Typed texts are committed first so that the snapshot taken next holds them; the sheet's
  // parameters then overwrite only the fields it names, and every other text stays as typed.
  document.CommitTypedTexts();
  EditSnapshot after = document.Snapshot();
  after.table = sheet.Table();
  for (const auto& [field, text] : sheet.parameters) after.texts[static_cast<std::size_t>(field)] = text;
  after.referencePicture = sheet.picture;
  after.backgroundPath = savedPath;
  document.ChangeWhole(after, "new sheet from a font");
  document.MarkPictureCarriesTable(sheet.picture);
}

}  // namespace tesnik
