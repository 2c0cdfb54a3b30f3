// Main window: undo and redo, exact placement from the keyboard and typed values.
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

void MainWindowLogic::NudgeSelected(NudgeKind kind, int dx, int dy) {
  if (NudgeEntry(Document, controls.selectedIndex, kind, dx, dy)) RefreshSelection();
}

CharacterValues MainWindowLogic::SelectedValues() const { return ValuesOfEntry(Document, controls.selectedIndex); }

void MainWindowLogic::StoreCharacterValues(const CharacterValues& values) {
  if (tesnik::StoreCharacterValues(Document, controls.selectedIndex, values)) RefreshSelection();
}

}  // namespace tesnik
