// The main window listens to the edit document: the title's preset and unsaved mark, the undo and redo
// items, the parameter fields, the canvas's overlay and the text preview follow each change
// as it is announced.
#include <QAction>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QUndoStack>

#include "core/native_files.h"
#include "ui/document/edit_document.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/program_version.h"
#include "ui/preview/game_preview_window.h"
#include "ui/qt_glue.h"

namespace tesnik {

void MainWindow::ListenToDocument() {
  EditDocument& document = logic_.Document();
  connect(&document, &EditDocument::CleanChanged, this, &MainWindow::ShowTitle);
  connect(&document, &EditDocument::PresetFileChanged, this, &MainWindow::ShowTitle);
  const QUndoStack* history = &document.History();
  connect(history, &QUndoStack::indexChanged, this, &MainWindow::ShowUndoTexts);
  connect(history, &QUndoStack::undoTextChanged, this, &MainWindow::ShowUndoTexts);
  connect(history, &QUndoStack::redoTextChanged, this, &MainWindow::ShowUndoTexts);
  ShowUndoTexts();
  // The preview is told each change as it is announced (every field matters to the game's
  // text); while it is hidden it is only marked behind.
  const auto previewShown = [this] { return preview_ != nullptr && preview_->isVisible(); };
  connect(&document, &EditDocument::EntryChanged, this, [this, previewShown](int index) {
    overlayStale_ = true;
    if (previewShown()) {
      preview_->EntryChanged(index);
    } else {
      previewStale_ = true;
    }
  });
  connect(&document, &EditDocument::AllEntriesChanged, this, [this, previewShown] {
    overlayStale_ = true;
    if (previewShown()) {
      preview_->AllEntriesChanged();
    } else {
      previewStale_ = true;
    }
  });
  connect(&document, &EditDocument::TextChanged, this, [this, previewShown](ParameterField field) {
    ShowFieldText(field);
    if (previewShown()) {
      preview_->TextsChanged();
    } else {
      previewStale_ = true;
    }
  });
  connect(&document, &EditDocument::PictureChanged, this, [this, previewShown] {
    if (previewShown()) {
      preview_->SetPicture(logic_.Document().Picture());
    } else {
      previewPictureStale_ = true;
    }
  });
}

void MainWindow::ShowFieldText(ParameterField field) {
  QLineEdit* shown = Field(field);
  const QString text = ToQString(logic_.Document().Text(field));
  if (shown->text() == text) return;  // what was typed in it: the cursor stays where it is
  const QSignalBlocker blocker(shown);
  shown->setText(text);
}

void MainWindow::ShowTitle() {
  static const QString kTitle = QStringLiteral("Tesnik / Brodda ") + QString::fromLatin1(ProgramVersion());
  QString title = kTitle;
  if (const std::string& preset = logic_.Document().PresetFile(); !preset.empty()) {
    title += QStringLiteral(" - ") + ToQString(LocalFromPath(PathFromLocal(preset).filename()));
  }
  if (logic_.Document().Modified()) title += QLatin1Char('*');
  if (windowTitle() != title) setWindowTitle(title);
}

void MainWindow::ShowUndoTexts() {
  const QUndoStack& history = logic_.Document().History();
  const QString undo = history.canUndo() ? tr("&Undo %1").arg(history.undoText()) : tr("&Undo");
  const QString redo = history.canRedo() ? tr("&Redo %1").arg(history.redoText()) : tr("&Redo");
  if (actions_.undo->text() != undo) actions_.undo->setText(undo);
  if (actions_.redo->text() != redo) actions_.redo->setText(redo);
  actions_.undo->setEnabled(history.canUndo());
  actions_.redo->setEnabled(history.canRedo());
}

}  // namespace tesnik
