/*
 * Lists a language file's strings with the problems GameStringsList finds on the edited table.
 * Opening a file reads it, watches it on disk and fills the tree. The document's change signals
 * reach the logic only while the window is visible; otherwise stale_ is set, and the next show
 * runs one full SourcesChanged. A change on disk while hidden likewise sets fileBehind_ and
 * reloads on show, and a reload keeps the current string and scroll place by number. ShowRows
 * updates only the problems column and hidden state of the rows the logic reports, and ShowSummary
 * rewrites each label above only when its text or visibility differs.
 */
#include "ui/strings/game_strings_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "game/game_string.h"
#include "ui/document/edit_document.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {

// Column indices into the tree, used for both setText and findItems.
enum Column { kNumberColumn, kTextColumn, kProblemsColumn };

// Language files are named ENGLISH.DAT, french.dat...: the pattern takes any case.
constexpr const char* kLanguageFileFilter = "Language files|*.[Dd][Aa][Tt]|All files|*";

// The path is built from UTF-16, so a non-ASCII file name does not pass through the local 8-bit
// encoding.
std::filesystem::path PathOf(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// The string the user was on and where the list was scrolled, kept across a new reading.
struct ListPlace {
  std::optional<QString> current;  // the current string's number
  // Whether the current row was also selected; a row can be current without being selected.
  bool selected = false;
  // The vertical and horizontal scroll bar values.
  int down = 0;
  int across = 0;
};

ListPlace PlaceOf(const QTreeWidget& list) {
  ListPlace place;
  // With no current item, `current` stays empty and only the scroll place is restored.
  if (const QTreeWidgetItem* item = list.currentItem()) {
    place.current = item->text(kNumberColumn);
    place.selected = item->isSelected();
  }
  place.down = list.verticalScrollBar()->value();
  place.across = list.horizontalScrollBar()->value();
  return place;
}

// The string keeps its place by number: a string added or removed before it moves its row.
void Restore(QTreeWidget& list, const ListPlace& place) {
  if (place.current) {
    // Matched by the exact number text in the Number column, not by row index.
    const QList<QTreeWidgetItem*> found = list.findItems(*place.current, Qt::MatchExactly, kNumberColumn);
    if (!found.isEmpty()) {
      // A row that was current but not selected becomes current again without being selected.
      const QItemSelectionModel::SelectionFlags selection =
          place.selected ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
      list.setCurrentItem(found.constFirst(), 0, selection);
    }
  }
  list.doItemsLayout();  // the scroll bars' ranges for the new rows, not the old ones
  // A value past the new rows' range is clamped by the scroll bar.
  list.verticalScrollBar()->setValue(place.down);
  list.horizontalScrollBar()->setValue(place.across);
}

// F5 everywhere, and the desktop's own refresh keys beside it.
QList<QKeySequence> ReloadKeys() {
  // The desktop's Refresh keys may already include F5; it is removed and put first, so shortcut(),
  // the first of them, is F5, which the Reload tooltip shows.
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Refresh);
  const QKeySequence f5(Qt::Key_F5);
  keys.removeAll(f5);
  keys.prepend(f5);
  return keys;
}

// A row is one line: the line breaks and tabs of a string show as arrows there.
QString OneLine(const std::string& typed) {
  QString text = QString::fromUtf8(typed);
  text.replace(QLatin1Char('\n'), QStringLiteral("\u21B5"));
  text.replace(QLatin1Char('\t'), QStringLiteral("\u2192"));
  return text;
}

}  // namespace

const QString GameStringsWindow::kGeometryKey = QStringLiteral("GameStrings/geometry");

// The child widgets are created without a parent and are taken over by the layouts built below.
GameStringsWindow::GameStringsWindow(const EditDocument& document, Platform& platform,
                                     QWidget* parent)
    : QWidget(parent),
      logic_(std::make_unique<GameStringsList>(document.Table(), document.Texts())),
      platform_(platform),
      open_(new QPushButton(tr("&Open language file..."))),
      reload_(new QPushButton(tr("&Reload"))),
      reloadAction_(new QAction(tr("Reload"), this)),
      onlyProblems_(new QCheckBox(tr("Only strings with &problems"))),
      file_(new QLabel),
      failure_(new QLabel),
      note_(new QLabel),
      counts_(new QLabel),
      entries_(new QLabel),
      list_(new QTreeWidget) {
  setWindowTitle(tr("Game strings"));
  auto* top = new QHBoxLayout;
  top->addWidget(open_);
  top->addWidget(reload_);
  top->addWidget(file_, 1);
  top->addWidget(onlyProblems_);
  failure_->setWordWrap(true);
  failure_->setVisible(false);
  note_->setWordWrap(true);
  note_->setVisible(false);
  counts_->setWordWrap(true);
  entries_->setWordWrap(true);
  entries_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  list_->setColumnCount(3);
  list_->setHeaderLabels({tr("Number"), tr("Text"), tr("Problems")});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(true);
  list_->header()->setStretchLastSection(true);
  list_->setColumnWidth(kNumberColumn, 60);
  list_->setColumnWidth(kTextColumn, 320);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(failure_);
  layout->addWidget(note_);
  layout->addWidget(counts_);
  layout->addWidget(entries_);
  layout->addWidget(list_, 1);
  resize(820, 520);

  // Every slot runs inside Guarded.
  connect(open_, &QPushButton::clicked, this, [this] { Guarded(this, [&] { AskForFile(); }); });
  reloadAction_->setShortcuts(ReloadKeys());
  reloadAction_->setShortcutContext(Qt::WindowShortcut);
  // Reload stays disabled until a file has been opened, since Reload needs path_.
  reloadAction_->setEnabled(false);
  addAction(reloadAction_);
  reload_->setEnabled(false);
  reload_->setToolTip(tr("Read the language file again (%1); a change on disk is read by itself where the "
                         "file system tells of it")
                          .arg(reloadAction_->shortcut().toString(QKeySequence::NativeText)));
  connect(reloadAction_, &QAction::triggered, this, [this] { Guarded(this, [&] { Reload(); }); });
  // The button triggers the action, so the button and the shortcuts share one path.
  connect(reload_, &QPushButton::clicked, reloadAction_, &QAction::trigger);
  connect(onlyProblems_, &QCheckBox::toggled, this, [this](bool only) {
    Guarded(this, [&] {
      logic_->SetOnlyProblems(only);
      // Item i is string i, because FillAll adds exactly one item per string in order.
      for (int string = 0; string < list_->topLevelItemCount(); ++string) {
        list_->topLevelItem(string)->setHidden(!logic_->Listed(string));
      }
    });
  });
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    Guarded(this, [&] {
      // -1 for an item that is not top-level; no callback set also means nothing to do.
      const int string = list_->indexOfTopLevelItem(item);
      if (string < 0 || !onStringChosen) return;
      onStringChosen(QString::fromUtf8(TypedText(logic_->Bytes(string))));
    });
  });
  // A store checks again only the strings that use the stored entry.
  connect(&document, &EditDocument::EntryChanged, this, [this](int entry) { Guarded(this, [&] { EntryChanged(entry); }); });
  connect(&document, &EditDocument::AllEntriesChanged, this, [this] { Guarded(this, [&] { SourcesChanged(); }); });
  connect(&document, &EditDocument::TextChanged, this, [this](ParameterField) { Guarded(this, [&] { SourcesChanged(); }); });
  ShowSummary();
}

GameStringsWindow::~GameStringsWindow() = default;

void GameStringsWindow::AskForFile() {
  const std::optional<std::string> path = platform_.ShowOpenDialog(
      {"Open language file", FromQString(QDir::toNativeSeparators(path_)), kLanguageFileFilter});
  if (path) Open(ToQString(*path));
}

void GameStringsWindow::Open(const QString& path) {
  LanguageFile file;
  // A failed read keeps the previous list, path and watch; only the message changes.
  try {
    file = ReadLanguageFile(PathOf(path));
  } catch (const std::exception& error) {
    readFailure_ = tr("The file cannot be read: %1").arg(QString::fromLocal8Bit(error.what()));
    ShowSummary();
    return;
  }
  // Stored absolute, so later reloads and the watch do not depend on the working directory.
  path_ = QFileInfo(path).absoluteFilePath();
  watch_ = platform_.WatchFile(FromQString(QDir::toNativeSeparators(path_)),
                               [this] { Guarded(this, [&] { FileChanged(); }); });
  reload_->setEnabled(true);
  reloadAction_->setEnabled(true);
  ListFile(file);
}

void GameStringsWindow::Reload() {
  // Nothing has been opened yet.
  if (path_.isEmpty()) return;
  // Cleared first, so a failed reload is not tried again on every show.
  fileBehind_ = false;
  LanguageFile file;
  try {
    file = ReadLanguageFile(PathOf(path_));
  } catch (const std::exception& error) {
    // A file that is not there is gone; one that is there but cannot be read says why.
    std::error_code unsure;
    // exists() reports through `unsure`; if that check itself fails, the file counts as
    // unreadable, not gone.
    const bool gone = !std::filesystem::exists(PathOf(path_), unsure) && !unsure;
    fileState_ = gone ? FileState::Gone : FileState::Unreadable;
    readFailure_ = gone ? tr("%1 is gone: the list below is as it was last read.").arg(QDir::toNativeSeparators(path_))
                        : tr("The file cannot be read again: %1; the list below is as it was last read.")
                              .arg(QString::fromLocal8Bit(error.what()));
    ShowSummary();
    return;
  }
  // The place is taken before the list is refilled, which resets the current item and scrolling.
  const ListPlace place = PlaceOf(*list_);
  ListFile(file);
  Restore(*list_, place);
}

void GameStringsWindow::ListFile(const LanguageFile& file) {
  // The logic gets only the file's name, for display.
  logic_->SetFile(QFileInfo(path_).fileName().toStdString(), file);
  // A successful read clears a Gone or Unreadable state and its message.
  fileState_ = FileState::Read;
  readFailure_.clear();
  // The fresh check already covers any document change missed while hidden.
  stale_ = false;
  fileBehind_ = false;
  FillAll();
}

// A hidden window reads the file when it is shown again.
void GameStringsWindow::FileChanged() {
  // Hidden: only noted, and showEvent reloads.
  if (!isVisible()) {
    fileBehind_ = true;
    return;
  }
  Reload();
}

void GameStringsWindow::SetScreen(GameScreen screen) {
  // The same screen would give the same results, so nothing is refilled.
  if (screen == logic_->Screen()) return;
  logic_->SetScreen(screen);
  FillAll();
}

void GameStringsWindow::EntryChanged(int entry) {
  // While hidden, changes are only noted; one full pass on show replaces them all.
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  Follow(logic_->EntryChanged(entry));
}

void GameStringsWindow::SourcesChanged() {
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  Follow(logic_->SourcesChanged());
}

void GameStringsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The reload comes first; a successful one clears stale_ through ListFile, so the second pass is
  // then skipped.
  if (fileBehind_) Guarded(this, [&] { Reload(); });
  if (!stale_) return;
  stale_ = false;
  Follow(logic_->SourcesChanged());
}

// The rows stay; only the problems of the strings checked again can have changed.
void GameStringsWindow::Follow(const std::vector<int>& changed) {
  ShowRows(changed);
  ShowSummary();
}

void GameStringsWindow::FillAll() {
  list_->clear();
  // Reset to empty for every string, so ShowRows below writes each row that has a problem or is
  // never drawn.
  shownProblems_.assign(static_cast<std::size_t>(logic_->Count()), std::string());
  QList<QTreeWidgetItem*> items;
  items.reserve(logic_->Count());
  for (int string = 0; string < logic_->Count(); ++string) {
    const GameStringRow row = logic_->Row(string);
    auto* item = new QTreeWidgetItem;
    item->setText(kNumberColumn, QString::number(row.number));
    item->setText(kTextColumn, OneLine(row.typed));
    if (!row.drawn) {
      // A string the PC game never draws is shown in the disabled text colour in every column.
      for (int column = 0; column < list_->columnCount(); ++column) item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    items.append(item);
  }
  list_->addTopLevelItems(items);
  // Hidden only after the items are in the tree, where QTreeWidgetItem::setHidden takes effect.
  for (int string = 0; string < logic_->Count(); ++string) items[string]->setHidden(!logic_->Listed(string));
  std::vector<int> all(static_cast<std::size_t>(logic_->Count()));
  for (int string = 0; string < logic_->Count(); ++string) all[static_cast<std::size_t>(string)] = string;
  ShowRows(all);
  ShowSummary();
}

void GameStringsWindow::ShowRows(const std::vector<int>& strings) {
  for (const int string : strings) {
    QTreeWidgetItem* item = list_->topLevelItem(string);
    // An index beyond the tree's rows is skipped.
    if (item == nullptr) continue;
    std::string& shown = shownProblems_[static_cast<std::size_t>(string)];
    // A string that had no problem and has none now is the usual case of a store: untouched.
    if (shown.empty() && logic_->Drawn(string) && !logic_->HasProblem(string)) continue;
    std::string problems = logic_->Problems(string);
    // The cell is written only when the text differs from what is shown.
    if (problems != shown) {
      item->setText(kProblemsColumn, QString::fromUtf8(problems));
      shown = std::move(problems);
    }
    const bool hidden = !logic_->Listed(string);
    // Visibility is touched only when it changes, which spares the view relayouts.
    if (item->isHidden() != hidden) item->setHidden(hidden);
  }
}

void GameStringsWindow::ShowSummary() {
  QString file = logic_->FileName().empty() ? tr("No language file open") : QString::fromStdString(logic_->FileName());
  // The label marks a list that is kept from the last good read.
  if (fileState_ == FileState::Gone) file += tr(" (gone; as last read)");
  if (fileState_ == FileState::Unreadable) file += tr(" (unreadable; as last read)");
  if (file_->text() != file) file_->setText(file);
  QStringList failures;
  if (!readFailure_.isEmpty()) failures << readFailure_;
  if (!logic_->FileFailure().empty()) {
    failures << tr("The file is read only as far as it is sound: %1").arg(QString::fromUtf8(logic_->FileFailure()));
  }
  if (!logic_->FontFailure().empty()) {
    failures << QString::fromUtf8(logic_->FontFailure());
  }
  const QString failure = failures.join(QLatin1Char('\n'));
  if (failure_->text() != failure) failure_->setText(failure);
  // isVisibleTo(this) compares against the window rather than the screen, so the label is shown or
  // hidden correctly even while the window itself is hidden.
  if (failure_->isVisibleTo(this) == failure.isEmpty()) failure_->setVisible(!failure.isEmpty());
  const QString note = QString::fromUtf8(logic_->CountNote());
  if (note_->text() != note) note_->setText(note);
  if (note_->isVisibleTo(this) == note.isEmpty()) note_->setVisible(!note.isEmpty());
  // With no strings, the counts line is left empty.
  const QString counts = logic_->Count() == 0 ? QString() : QString::fromUtf8(logic_->ProblemCounts());
  if (counts_->text() != counts) counts_->setText(counts);
  const QString entries = QString::fromUtf8(logic_->EntryCounts());
  if (entries_->text() != entries) entries_->setText(entries);
}

}  // namespace tesnik
