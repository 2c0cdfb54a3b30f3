#include "ui/strings/game_strings_window.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

#include "game/game_string.h"
#include "ui/document/edit_document.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {

enum Column { kNumberColumn, kTextColumn, kProblemsColumn };

// A row is one line: the line breaks and tabs of a string show as arrows there.
QString OneLine(const std::string& typed) {
  QString text = QString::fromUtf8(typed);
  text.replace(QLatin1Char('\n'), QStringLiteral("\u21B5"));
  text.replace(QLatin1Char('\t'), QStringLiteral("\u2192"));
  return text;
}

}  // namespace

const QString GameStringsWindow::kGeometryKey = QStringLiteral("GameStrings/geometry");

GameStringsWindow::GameStringsWindow(const EditDocument& document, const EditorState& state, QWidget* parent)
    : QWidget(parent),
      logic_(std::make_unique<GameStringsList>(document.Table(), state)),
      open_(new QPushButton(tr("&Open language file..."))),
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

  connect(open_, &QPushButton::clicked, this, [this] { Guarded(this, [&] { AskForFile(); }); });
  connect(onlyProblems_, &QCheckBox::toggled, this, [this](bool only) {
    Guarded(this, [&] {
      logic_->SetOnlyProblems(only);
      for (int string = 0; string < list_->topLevelItemCount(); ++string) {
        list_->topLevelItem(string)->setHidden(!logic_->Listed(string));
      }
    });
  });
  connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    Guarded(this, [&] {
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
  const QString path = QFileDialog::getOpenFileName(this, tr("Open language file"), QString(),
                                                    tr("Language files (*.dat *.DAT);;All files (*)"));
  if (!path.isEmpty()) Open(path);
}

void GameStringsWindow::Open(const QString& path) {
  LanguageFile file;
  try {
    file = ReadLanguageFile(std::filesystem::path(path.toStdU16String()));
  } catch (const std::exception& error) {
    failure_->setText(tr("The file cannot be read: %1").arg(QString::fromLocal8Bit(error.what())));
    failure_->setVisible(true);
    return;
  }
  logic_->SetFile(QFileInfo(path).fileName().toStdString(), file);
  stale_ = false;
  FillAll();
}

void GameStringsWindow::SetScreen(GameScreen screen) {
  if (screen == logic_->Screen()) return;
  logic_->SetScreen(screen);
  FillAll();
}

void GameStringsWindow::EntryChanged(int entry) {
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
  shownProblems_.assign(static_cast<std::size_t>(logic_->Count()), std::string());
  QList<QTreeWidgetItem*> items;
  items.reserve(logic_->Count());
  for (int string = 0; string < logic_->Count(); ++string) {
    const GameStringRow row = logic_->Row(string);
    auto* item = new QTreeWidgetItem;
    item->setText(kNumberColumn, QString::number(row.number));
    item->setText(kTextColumn, OneLine(row.typed));
    if (!row.drawn) {
      for (int column = 0; column < list_->columnCount(); ++column) item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    items.append(item);
  }
  list_->addTopLevelItems(items);
  for (int string = 0; string < logic_->Count(); ++string) items[string]->setHidden(!logic_->Listed(string));
  std::vector<int> all(static_cast<std::size_t>(logic_->Count()));
  for (int string = 0; string < logic_->Count(); ++string) all[static_cast<std::size_t>(string)] = string;
  ShowRows(all);
  ShowSummary();
}

void GameStringsWindow::ShowRows(const std::vector<int>& strings) {
  for (const int string : strings) {
    QTreeWidgetItem* item = list_->topLevelItem(string);
    if (item == nullptr) continue;
    std::string& shown = shownProblems_[static_cast<std::size_t>(string)];
    // A string that had no problem and has none now is the usual case of a store: untouched.
    if (shown.empty() && logic_->Drawn(string) && !logic_->HasProblem(string)) continue;
    std::string problems = logic_->Problems(string);
    if (problems != shown) {
      item->setText(kProblemsColumn, QString::fromUtf8(problems));
      shown = std::move(problems);
    }
    const bool hidden = !logic_->Listed(string);
    if (item->isHidden() != hidden) item->setHidden(hidden);
  }
}

void GameStringsWindow::ShowSummary() {
  const QString file = logic_->FileName().empty() ? tr("No language file open")
                                                   : QString::fromStdString(logic_->FileName());
  if (file_->text() != file) file_->setText(file);
  QStringList failures;
  if (!logic_->FileFailure().empty()) {
    failures << tr("The file is read only as far as it is sound: %1").arg(QString::fromUtf8(logic_->FileFailure()));
  }
  if (!logic_->FontFailure().empty()) {
    failures << QString::fromUtf8(logic_->FontFailure());
  }
  const QString failure = failures.join(QLatin1Char('\n'));
  if (failure_->text() != failure) failure_->setText(failure);
  if (failure_->isVisibleTo(this) == failure.isEmpty()) failure_->setVisible(!failure.isEmpty());
  const QString note = QString::fromUtf8(logic_->CountNote());
  if (note_->text() != note) note_->setText(note);
  if (note_->isVisibleTo(this) == note.isEmpty()) note_->setVisible(!note.isEmpty());
  const QString counts = logic_->Count() == 0 ? QString() : QString::fromUtf8(logic_->ProblemCounts());
  if (counts_->text() != counts) counts_->setText(counts);
  const QString entries = QString::fromUtf8(logic_->EntryCounts());
  if (entries_->text() != entries) entries_->setText(entries);
}

}  // namespace tesnik
