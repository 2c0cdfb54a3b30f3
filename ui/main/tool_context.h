#pragma once

#include <optional>
#include <string>

#include "ui/transparent_ground.h"

class QSettings;
class QWidget;

namespace tesnik {

class EditDocument;
class Platform;
struct EditorState;

// What a tool needs of the window it runs in: the character selected in the list, and the
// notice on the canvas. What a tool changes in the edit the window follows by itself: it
// listens to the document.
class ToolHost {
 public:
  virtual ~ToolHost() = default;
  virtual int SelectedIndex() const = 0;
  virtual void ShowNotice(const std::string& text) = 0;
};

// What a tool of the main window (fit to ink, nudges, typed values, imports, a new sheet, the
// font.pc export...) works with and nothing more: the edit document, the platform's services,
// the editor's state (the game folder, the files last used), the window's selection and
// notice; for a tool with a dialog, the widget it is modal over (none in tests), the run's
// conveniences and the transparent ground its previews draw on.
struct ToolContext {
  EditDocument& document;
  Platform& platform;
  const EditorState& state;
  ToolHost& host;
  QWidget* parent = nullptr;
  QSettings* settings = nullptr;
  std::optional<GroundChoice> ground = std::nullopt;  // the transparent ground the user chose, if any
};

}  // namespace tesnik
