#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/native_files.h"

#include "ui/run_memory.h"
#include "ui/transparent_ground.h"

class QSettings;
class QWidget;

namespace tesnik {

class EditDocument;
class Platform;

// A path as the status line names it: whole, from the root, with the platform's separators.
inline std::string FullPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path whole = std::filesystem::absolute(PathFromLocal(path), error);
  return error ? path : LocalFromPath(whole.make_preferred());
}

// What a tool needs of the window it runs in: the character selected in the list, the notice
// on the canvas, and the status line, which keeps a tool's outcome (what was written or read,
// and where) until the next one. What a tool changes in the edit the window follows by itself:
// it listens to the document.
class ToolHost {
 public:
  virtual ~ToolHost() = default;
  virtual int SelectedIndex() const = 0;
  virtual void ShowNotice(const std::string& text) = 0;
  virtual void ReportOutcome(const std::string& text) = 0;
};

// What a tool of the main window (fit to ink, nudges, typed values, imports, a new sheet, the
// font.pc export...) works with and nothing more: the edit document, the platform's services,
// what the run remembers (the game folder and executable, the picture last used), the window's
// selection, notice and status line; for a tool with a dialog, the widget it is modal over (none
// in tests), the run's conveniences and the transparent ground its previews draw on.
struct ToolContext {
  EditDocument& document;
  Platform& platform;
  const RunMemory& run;
  ToolHost& host;
  QWidget* parent = nullptr;
  QSettings* settings = nullptr;
  std::optional<GroundChoice> ground = std::nullopt;  // the transparent ground the user chose, if any
};

}  // namespace tesnik
