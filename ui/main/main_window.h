#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <cstddef>
#include <memory>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "ui/control_state.h"
#include "ui/main/logo_reveal.h"
#include "ui/transparent_ground.h"
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QSettings;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tesnik {

// The buttons of the command row and the resolution row.
enum class CommandButton { LoadPicture, Patch, Quit, Old, SavePreset, LoadPreset, New };
inline constexpr std::size_t kCommandButtonCount = 7;

class AlignmentPanelView;
class CanvasView;
class MainWindowLogic;
class AutoSliceDialog;
class MagnifierWindow;
class GamePreviewWindow;
class GameStringsWindow;
class Platform;
struct MenuRow;
struct ToolContext;

// The actions of the menu bar that tests and later commands reach by name.
struct MainWindowActions {
  QAction* openPreset = nullptr;
  QAction* savePreset = nullptr;
  QAction* savePresetAs = nullptr;
  QMenu* openRecent = nullptr;
  QAction* loadPicture = nullptr;
  QAction* gameExecutable = nullptr;
  QAction* importTable = nullptr;
  QAction* patch = nullptr;
  QAction* quit = nullptr;
  QAction* undo = nullptr;
  QAction* redo = nullptr;
  QAction* characterValues = nullptr;
  QMenu* nudge = nullptr;
  QAction* fitToInk = nullptr;
  QAction* autoSlice = nullptr;
  QAction* allCuts = nullptr;
  QAction* textPreview = nullptr;
  QAction* gameStrings = nullptr;
  QAction* magnifier = nullptr;
  QMenu* transparentGround = nullptr;
  QAction* keyboardShortcuts = nullptr;
  QAction* about = nullptr;
  QMenu* file = nullptr;
  QMenu* edit = nullptr;
  QMenu* view = nullptr;
  QMenu* help = nullptr;
};

// The menu bar as the window builds it: each menu's title, its rows that run a command, its
// separators and the rows of each submenu at the start (Open recent fills itself as it opens).
// The start-up benchmark's plain window builds the same bar from it.
struct MenuOutline {
  QString title;
  int commands = 0;
  int separators = 0;
  std::vector<int> submenuRows;
};
std::vector<MenuOutline> MenuBarOutline();

// The main window's view: a menu bar above the laid-out client area, whose Qt widgets are
// built from the window's layout tables, forwarding user events to the logic
// (MainWindowLogic) and redrawing from its state afterwards.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `settings` keeps the conveniences of the run (recent presets) across runs.
  MainWindow(MainWindowLogic& logic, QSettings& settings);
  ~MainWindow() override;

  // Runs the load step, then shows the window centred on the screen.
  void Start();
  // Writes the logic's state into every control, without re-entering the logic.
  void SyncFromLogic();

  // Named controls, for tests and the magnifier view.
  CanvasView* Canvas() const { return canvas_; }
  AlignmentPanelView* AlignmentPanel() const { return panel_; }
  QListWidget* CharacterList() const { return list_; }
  QLineEdit* Field(ParameterField field) const { return fields_[static_cast<std::size_t>(field)]; }
  QPushButton* Button(CommandButton button) const {
    return commands_[static_cast<std::size_t>(button)];
  }
  QPushButton* FocusSink() const { return focusSink_; }
  QPushButton* MagnifierToggle() const { return magnifierToggle_; }
  QLabel* LogoLabel() const { return logo_; }
  // The status line below the laid-out area: the last outcome (its whole text; a long path is
  // shortened in the middle where it is drawn, and shown whole in its tooltip).
  QLabel* StatusLine() const { return statusLine_; }
  MagnifierWindow* Magnifier() const { return magnifier_.get(); }
  QWidget* ClientArea() const { return client_; }
  const MainWindowActions& Actions() const { return actions_; }
  // The context the tools of the menus run on: modal over this window, with the run's
  // settings.
  ToolContext Tools();
  // Auto-slice... (Edit menu): its proposals show on the canvas until it closes.
  void OpenAutoSlice();
  // A tool window's first place: beside this window, narrower than `preferred` or with this
  // window moved aside where that makes room (PlaceToolWindow).
  void PlaceFirstTime(QWidget& tool, const QSize& preferred);
  // Text preview (View menu): a tool window beside this one, following every change.
  void ShowTextPreview();
  GamePreviewWindow* TextPreview() const { return preview_.get(); }
  // Game strings (View menu): a language file's strings checked against the table; a click
  // shows one in the text preview.
  void ShowGameStrings();
  GameStringsWindow* GameStrings() const { return strings_.get(); }
  AutoSliceDialog* AutoSlice() const { return autoSlice_; }
  // The menu rows that open a window of the view or fill a submenu.
  void ShowKeyboardShortcuts();
  void ShowAbout();
  void FillOpenRecent(QMenu* menu);
  void FillNudges(QMenu* menu);
  // View > Transparent ground: the choice of earlier runs is read here, once at the start.
  void FillGrounds(QMenu* menu);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // The logic learns where the window is and what the screen offers (a tool window's place).
  void TellFrame();
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void Connect(QAction* action, const MenuRow& row);  // a menu row's action runs its command
  void SyncMenus();
  void ChooseGround(GroundChoice ground);  // kept for later runs, shown at once
  void ShowGround();  // every view draws transparent pixels over the chosen ground
  void ShowExecutableTips();  // the File menu's status tips name the game executable
  void ListenToDocument();
  void ShowFieldText(ParameterField field);  // a field shows its text as the document has it
  // The program's name, then the preset's file name once one is opened or saved, with a *
  // while the edit is not saved.
  void ShowTitle();
  void ShowUndoTexts();  // the undo and redo items name their steps
  void SyncCanvasOverlay();
  void SyncTextPreview();
  void Run(const std::function<void()>& handler);  // guarded handler, then a sync
  void SyncTimers();
  void EndIfUnloaded();

  MainWindowLogic& logic_;
  QSettings& settings_;
  QWidget* client_ = nullptr;  // the laid-out client area below the menu bar
  MainWindowActions actions_;
  QList<QAction*> nudges_;     // off while a text field has the focus
  std::optional<GroundChoice> ground_;  // the transparent ground; none until the user chose one
  QWidget* shortcutsWindow_ = nullptr;
  AutoSliceDialog* autoSlice_ = nullptr;  // open while its proposals show
  std::unique_ptr<GamePreviewWindow> preview_;
  std::unique_ptr<GameStringsWindow> strings_;
  // What the overlay shows is made again only after the document announced a change of it, or
  // the selection or the All cuts choice changed; never on a drag's moves.
  bool overlayStale_ = true;
  int overlaySelected_ = -1;
  bool overlayAllCuts_ = false;
  // The document's changes reach the preview as they are announced while it is shown; a
  // hidden preview catches up when it is shown again.
  bool previewStale_ = true;
  bool previewPictureStale_ = true;
  CanvasView* canvas_ = nullptr;
  AlignmentPanelView* panel_ = nullptr;
  QListWidget* list_ = nullptr;
  std::array<QLineEdit*, kParameterFieldCount> fields_{};
  std::array<QLabel*, 4> readouts_{};
  std::array<std::optional<BgrColour>, 4> readoutColoursShown_;
  QLabel* indexReadout_ = nullptr;
  QLabel* logo_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* statusLine_ = nullptr;
  std::string outcomeShown_;  // the outcome the status line shows
  QPushButton* magnifierToggle_ = nullptr;
  std::array<QPushButton*, kCommandButtonCount> commands_{};
  // The colours the OLD and NEW buttons were last styled in: a style sheet is set on a change only.
  std::optional<BgrColour> oldColourShown_;
  std::optional<BgrColour> newColourShown_;
  QPushButton* focusSink_ = nullptr;  // takes the focus after OLD, NEW and the toggle; never seen
  QTimer* noticeTimer_ = nullptr;
  QTimer* logoTimer_ = nullptr;
  QTimer* versionRevealTimer_ = nullptr;
  std::unique_ptr<MagnifierWindow> magnifier_;
  LogoReveal logoReveal_;  // the logo's easter egg, the view's own
  bool ending_ = false;
};

}  // namespace tesnik
