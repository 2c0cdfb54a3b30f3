// Main window: undo and redo.
#include "ui/main/main_window_logic.h"

namespace tesnik {

void MainWindowLogic::UndoClicked() {
  Document.CommitTypedTexts();
  ShowWhatChanges([this] { Document.History().undo(); });
}

void MainWindowLogic::RedoClicked() {
  Document.CommitTypedTexts();
  ShowWhatChanges([this] { Document.History().redo(); });
}

}  // namespace tesnik
