#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform.h"
#include "ui/strings/game_strings_list.h"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace tesnik {

class EditDocument;

// View > Game strings: every string of a language file (ENGLISH.DAT and the like) by number,
// with its text as typed and what the game does wrong with it for the table being edited on
// the preview's screen. It follows every change of the table and the parameter texts as the
// edit document announces it, and follows the file: a file changed on disk is read again (at
// once, or when the window is shown again), keeping the selection and the filter. A file that
// is gone or cannot be read again leaves the list as it was last read, marked as such; Reload
// (F5) reads it again by hand, where the file system tells of no change (network shares).
class GameStringsWindow : public QWidget {
  Q_OBJECT

 public:
  static const QString kGeometryKey;  // where the window's place is kept across runs

  GameStringsWindow(const EditDocument& document, Platform& platform,
                    QWidget* parent = nullptr);
  ~GameStringsWindow() override;

  // Reads the file, lists its strings and follows the file; a file that cannot be opened leaves
  // the list as it was and says why. Open... asks for the file first.
  void Open(const QString& path);
  // Reads the open file again, keeping the selected string, the scroll position and the filter.
  void Reload();
  void SetScreen(GameScreen screen);

  // Called with a string's text as typed when the user clicks its row.
  std::function<void(const QString& typed)> onStringChosen;

  const GameStringsList& Logic() const { return *logic_; }
  QPushButton* OpenButton() const { return open_; }
  QPushButton* ReloadButton() const { return reload_; }
  QAction* ReloadAction() const { return reloadAction_; }
  QLabel* FileName() const { return file_; }
  QCheckBox* OnlyProblems() const { return onlyProblems_; }
  QLabel* Counts() const { return counts_; }
  QLabel* Entries() const { return entries_; }
  QLabel* Failure() const { return failure_; }
  QLabel* Note() const { return note_; }
  QTreeWidget* List() const { return list_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // How the list stands to the file on disk.
  enum class FileState { Read, Gone, Unreadable };

  void AskForFile();
  void ListFile(const LanguageFile& file);
  void FileChanged();
  void FillAll();
  void ShowRows(const std::vector<int>& strings);
  void ShowSummary();
  void Follow(const std::vector<int>& changed);
  void EntryChanged(int entry);
  void SourcesChanged();

  std::unique_ptr<GameStringsList> logic_;
  Platform& platform_;
  QString path_;  // the file listed, empty before one is read
  std::unique_ptr<FileWatch> watch_;
  FileState fileState_ = FileState::Read;
  QString readFailure_;  // why the last reading failed; empty after one that succeeded
  bool fileBehind_ = false;  // the file changed while the window was hidden
  QPushButton* open_;
  QPushButton* reload_;
  QAction* reloadAction_;
  QCheckBox* onlyProblems_;
  QLabel* file_;
  QLabel* failure_;
  QLabel* note_;  // the header's counts, when they do not add up to the game's
  QLabel* counts_;
  QLabel* entries_;
  QTreeWidget* list_;
  bool stale_ = false;
  std::vector<std::string> shownProblems_;  // what each row's problems column shows
};

}  // namespace tesnik
