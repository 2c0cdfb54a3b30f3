// The main window's menu bar: the file, edit, view and help commands beside the laid-out
// buttons, their shortcuts, and the small windows they open.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <array>

#include "core/glyph_catalogue.h"
#include "ui/font_pc/font_pc_export_dialog.h"
#include "ui/main/character_values_dialog.h"
#include "ui/main/import_bitmap_font.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/new_sheet_from_font.h"
#include "ui/preview/game_preview_window.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {

const QString kTitle = QStringLiteral("Tesnik / Brodda 0.43");

struct NudgeRow {
  const char* text;
  QKeyCombination keys;
  NudgeKind kind;
  int dx, dy;
};

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

const NudgeRow kNudges[] = {
    {"Move &left", Qt::ControlModifier | Qt::Key_Left, NudgeKind::Move, -1, 0},
    {"Move &right", Qt::ControlModifier | Qt::Key_Right, NudgeKind::Move, 1, 0},
    {"Move &up", Qt::ControlModifier | Qt::Key_Up, NudgeKind::Move, 0, -1},
    {"Move &down", Qt::ControlModifier | Qt::Key_Down, NudgeKind::Move, 0, 1},
    {"&Narrower", kCtrlShift | Qt::Key_Left, NudgeKind::Resize, -1, 0},
    {"&Wider", kCtrlShift | Qt::Key_Right, NudgeKind::Resize, 1, 0},
    {"&Shorter", kCtrlShift | Qt::Key_Up, NudgeKind::Resize, 0, -1},
    {"&Taller", kCtrlShift | Qt::Key_Down, NudgeKind::Resize, 0, 1},
    {"&Baseline up", Qt::AltModifier | Qt::Key_Up, NudgeKind::Baseline, 0, -1},
    {"Baseline d&own", Qt::AltModifier | Qt::Key_Down, NudgeKind::Baseline, 0, 1},
};

// The mouse actions that no menu shows, for the shortcuts window.
const char* const kMouseActions[][2] = {
    {"Cut a rectangle", "Drag with the left button on the canvas or in the magnifier"},
    {"Store the cut", "Right button on the canvas or in the magnifier"},
    {"Pan the magnifier", "Move over the canvas with Shift held"},
    {"Align the baseline", "Drag the preview with the left button in Baseline alignment"},
    {"Store the baseline", "Right button in Baseline alignment"},
    {"Move ruler 2", "Drag with the middle button in Baseline alignment"},
    {"Move ruler 1", "Drag with the middle button and Shift in Baseline alignment"},
    {"Typed values of a character", "Double-click it in the character list"},
    {"Open a preset or a picture", "Drop the file onto the main window"},
};

}  // namespace

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys,
                          std::function<void()> handler) {
    QAction* action = menu->addAction(text);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, [this, handler] { Run(handler); });
    return action;
  };

  MainWindowActions& a = actions_;
  a.file = bar->addMenu(tr("&File"));
  a.openPreset = add(a.file, tr("&Open preset..."), QKeySequence::Open, [this] { logic_.LoadPresetClicked(); });
  a.openRecent = a.file->addMenu(tr("Open &recent"));
  connect(a.openRecent, &QMenu::aboutToShow, this, [this] {
    actions_.openRecent->clear();
    for (const std::string& path : logic_.Recent.List()) {
      QAction* item = actions_.openRecent->addAction(ToQString(path));
      connect(item, &QAction::triggered, this, [this, path] { Run([&] { logic_.OpenRecentClicked(path); }); });
    }
    if (logic_.Recent.List().empty()) actions_.openRecent->addAction(tr("(none)"))->setEnabled(false);
  });
  a.savePreset = add(a.file, tr("&Save preset"), QKeySequence::Save, [this] { logic_.SavePresetInPlaceClicked(); });
  a.savePresetAs = add(a.file, tr("Save preset &as..."), QKeySequence::SaveAs, [this] { logic_.SavePresetClicked(); });
  a.file->addSeparator();
  a.loadPicture = add(a.file, tr("&Load reference picture..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
                      [this] { logic_.LoadPictureClicked(); });
  add(a.file, tr("New sheet from a &font..."), {}, [this] {
    if (NewSheetFromFont(logic_.Document, logic_.Services, this)) logic_.RefreshSelection();
  });
  add(a.file, tr("Import &bitmap font (.fnt)..."), {}, [this] {
    PageScaleBoxAsker asker(this);
    if (ImportBitmapFont(logic_.Document, logic_.Services, asker)) logic_.RefreshSelection();
  });
  add(a.file, tr("&Export font.pc..."), {}, [this] {
    FontPcDialogAsker asker(this);
    FontPcExport(logic_.Services, asker, settings_, [this](const std::string& text) { logic_.ShowNotice(text, 30); })
        .Run(logic_.controls.referencePicture);
  });
  a.importTable = add(a.file, tr("&Import table from tomb4.exe..."), {}, [this] { logic_.ImportTableClicked(); });
  a.patch = add(a.file, tr("&Patch tomb4.exe..."), {}, [this] { logic_.PatchClicked(); });
  a.file->addSeparator();
  a.quit = add(a.file, tr("&Quit"), QKeySequence::Quit, [this] { logic_.QuitClicked(); });
  a.quit->setMenuRole(QAction::QuitRole);

  a.edit = bar->addMenu(tr("&Edit"));
  a.undo = add(a.edit, tr("&Undo"), QKeySequence::Undo, [this] { logic_.UndoClicked(); });
  a.redo = add(a.edit, tr("&Redo"), QKeySequence::Redo, [this] { logic_.RedoClicked(); });
  a.edit->addSeparator();
  a.characterValues = a.edit->addAction(tr("&Character values..."));
  a.characterValues->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(a.characterValues, &QAction::triggered, this, [this] { OpenCharacterValues(); });
  a.fitToInk = add(a.edit, tr("&Fit cut to ink"), QKeySequence(Qt::CTRL | Qt::Key_I),
                   [this] { logic_.FitCutToInkClicked(); });
  a.autoSlice = a.edit->addAction(tr("&Auto-slice..."));
  connect(a.autoSlice, &QAction::triggered, this, [this] { OpenAutoSlice(); });
  a.nudge = a.edit->addMenu(tr("&Nudge selected character"));
  for (const NudgeRow& row : kNudges) {
    nudges_.append(add(a.nudge, tr(row.text), QKeySequence(row.keys),
                       [this, row] { logic_.NudgeSelected(row.kind, row.dx, row.dy); }));
  }
  // A text field keeps its own keys (word moves, selection) while it has the focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    const bool inField = qobject_cast<QLineEdit*>(now) != nullptr;
    for (QAction* nudge : nudges_) nudge->setEnabled(!inField);
  });

  a.view = bar->addMenu(tr("&View"));
  a.magnifier = a.view->addAction(tr("&Magnifier"));
  a.magnifier->setCheckable(true);
  a.magnifier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(a.magnifier, &QAction::triggered, this,
          [this](bool checked) { Run([&] { logic_.SetMagnifierToggle(checked ? 1 : 0); }); });

  a.allCuts = a.view->addAction(tr("&All cuts"));
  a.allCuts->setCheckable(true);
  a.allCuts->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  connect(a.allCuts, &QAction::triggered, this,
          [this](bool checked) { Run([&] { logic_.controls.allCutsShown = checked; }); });
  a.textPreview = a.view->addAction(tr("&Text preview"));
  a.textPreview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  connect(a.textPreview, &QAction::triggered, this, [this] { ShowTextPreview(); });
  a.gameStrings = a.view->addAction(tr("&Game strings"));
  connect(a.gameStrings, &QAction::triggered, this, [this] { ShowGameStrings(); });

  a.help = bar->addMenu(tr("&Help"));
  a.keyboardShortcuts = a.help->addAction(tr("&Keyboard shortcuts"));
  a.keyboardShortcuts->setShortcut(QKeySequence::HelpContents);
  connect(a.keyboardShortcuts, &QAction::triggered, this, [this] { ShowKeyboardShortcuts(); });
  a.about = a.help->addAction(tr("&About Tesnik"));
  a.about->setMenuRole(QAction::AboutRole);
  connect(a.about, &QAction::triggered, this, [this] { ShowAbout(); });
}

void MainWindow::ListenToDocument() {
  EditDocument& document = logic_.Document;
  connect(&document, &EditDocument::CleanChanged, this, &MainWindow::ShowTitle);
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
  connect(&document, &EditDocument::TextChanged, this, [this, previewShown](ParameterField) {
    if (previewShown()) {
      preview_->TextsChanged();
    } else {
      previewStale_ = true;
    }
  });
  connect(&document, &EditDocument::PictureChanged, this, [this, previewShown] {
    if (previewShown()) {
      preview_->SetPicture(logic_.Document.Picture());
    } else {
      previewPictureStale_ = true;
    }
  });
}

void MainWindow::ShowTitle() {
  const QString title = logic_.Document.Modified() ? kTitle + QStringLiteral("*") : kTitle;
  if (windowTitle() != title) setWindowTitle(title);
}

void MainWindow::ShowUndoTexts() {
  const QUndoStack& history = logic_.Document.History();
  const QString undo = history.canUndo() ? tr("&Undo %1").arg(history.undoText()) : tr("&Undo");
  const QString redo = history.canRedo() ? tr("&Redo %1").arg(history.redoText()) : tr("&Redo");
  if (actions_.undo->text() != undo) actions_.undo->setText(undo);
  if (actions_.redo->text() != redo) actions_.redo->setText(redo);
  actions_.undo->setEnabled(history.canUndo());
  actions_.redo->setEnabled(history.canRedo());
}

void MainWindow::SyncMenus() {
  {
    const QSignalBlocker blocker(actions_.magnifier);
    actions_.magnifier->setChecked(logic_.controls.magnifierToggle == 1);
  }
  {
    const QSignalBlocker blocker(actions_.allCuts);
    actions_.allCuts->setChecked(logic_.controls.allCutsShown);
  }
}

void MainWindow::OpenCharacterValues() {
  const int index = logic_.controls.selectedIndex;
  CharacterValuesDialog dialog(ToQString(GlyphCatalogue::Name(index)), logic_.SelectedValues(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const CharacterValues values = dialog.Values();
  Run([&] { logic_.StoreCharacterValues(values); });
}

void MainWindow::ShowKeyboardShortcuts() {
  if (shortcutsWindow_ == nullptr) {
    auto* window = new QDialog(this);
    window->setWindowTitle(tr("Keyboard shortcuts"));
    auto* table = new QTableWidget(0, 2, window);
    table->setHorizontalHeaderLabels({tr("Command"), tr("Keys or mouse")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    const auto addRow = [table](const QString& command, const QString& keys) {
      const int row = table->rowCount();
      table->insertRow(row);
      table->setItem(row, 0, new QTableWidgetItem(command));
      table->setItem(row, 1, new QTableWidgetItem(keys));
    };
    for (QMenu* menu : {actions_.file, actions_.edit, actions_.view, actions_.help}) {
      for (QAction* action : menu->actions()) {
        const auto addAction = [&](QAction* item) {
          if (!item->shortcut().isEmpty()) {
            addRow(item->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")),
                   item->shortcut().toString(QKeySequence::NativeText));
          }
        };
        if (action->menu() != nullptr) {
          for (QAction* item : action->menu()->actions()) addAction(item);
        } else {
          addAction(action);
        }
      }
    }
    for (const auto& row : kMouseActions) addRow(tr(row[0]), tr(row[1]));
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(table);
    window->resize(560, 480);
    shortcutsWindow_ = window;
  }
  shortcutsWindow_->show();
  shortcutsWindow_->raise();
}

void MainWindow::ShowAbout() {
  QMessageBox::about(this, tr("About Tesnik"),
                     tr("<p><b>Tesnik 0.43</b></p><p>An editor for the character table of "
                        "tomb4.exe: cut each character from a reference picture, align its "
                        "baseline, keep the work in presets and patch the table into the game."
                        "</p>"));
}

}  // namespace tesnik
