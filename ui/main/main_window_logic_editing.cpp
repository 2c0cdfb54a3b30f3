// Main window: undo and redo.
#include "ui/main/main_window_logic.h"

namespace tesnik {

void MainWindowLogic::UndoClicked() {
  document_.CommitTypedTexts();
  ShowWhatChanges([this] { document_.History().undo(); });
}

void MainWindowLogic::RedoClicked() {
  document_.CommitTypedTexts();
  ShowWhatChanges([this] { document_.History().redo(); });
}

}  // namespace tesnik
