/*
 * Runs the font.pc export on the document's reference picture. When a game executable is set, the
 * export is pointed at that executable's folder. Afterwards it reports where the file was written.
 */
#include "ui/main/export_font_pc.h"

#include "core/parameter_texts.h"
#include "core/native_files.h"
#include "patch/patcher.h"
#include "ui/document/edit_document.h"
#include "ui/font_pc/font_pc_export.h"
#include "ui/font_pc/font_pc_export_dialog.h"
#include "ui/main/tool_context.h"

namespace tesnik {

bool ExportFontPc(const ToolContext& tools) {
  FontPcDialogAsker asker(tools.parent, tools.ground);
  ToolHost& host = tools.host;
  // Messages from the export appear as the host's notice.
  FontPcExport exporter(tools.platform, asker, *tools.settings, [&host](const std::string& text) { host.ShowNotice(text); });
  if (!tools.run.GameExecutable.empty()) {
    // The folder is the parent of the executable's path, resolved against the game directory.
    exporter.SetGameFolder(LocalFromPath(ExecutablePath(tools.run.GameExecutable, tools.run.GameDirectory).parent_path()));
  }
  // When Run returns false, no outcome is reported.
  if (!exporter.Run(tools.document.Picture())) return false;
  // The game takes its font page from the level files, which the level tools build from font.pc.
  host.ReportOutcome("font.pc written to " + FullPath(exporter.WrittenPath()) +
                     "; build the levels again for the game to show it");
  return true;
}

}  // namespace tesnik
