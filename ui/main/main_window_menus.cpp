// The main window's menu bar: the file, edit, view and help commands beside the laid-out
// buttons, their shortcuts, and the small windows they open.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <variant>

#include "core/glyph_catalogue.h"
#include "core/native_files.h"
#include "ui/magnifier/magnifier_view.h"
#include "ui/magnifier/magnifier_window.h"
#include "ui/main/alignment_panel_view.h"
#include "ui/main/canvas_view.h"
#include "ui/main/character_values_dialog.h"
#include "ui/main/export_font_pc.h"
#include "ui/main/import_bitmap_font.h"
#include "ui/main/import_table.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/new_sheet_from_font.h"
#include "ui/main/nudge.h"
#include "ui/main/program_version.h"
#include "ui/preview/game_preview_window.h"
#include "ui/qt_glue.h"
#include "ui/scaled_picture.h"

namespace tesnik {

// A menu row's keys: a platform's standard sequence, or a combination of its own.
struct MenuKeys {
  QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
  // Combined as modifiers plus key; Sequence treats the value 0 as no combination.
  QKeyCombination combination = QKeyCombination::fromCombined(0);

  // The standard key takes precedence over the combination. With neither set, the empty sequence
  // leaves the row without a shortcut, as the rows written with {} are.
  QKeySequence Sequence() const {
    if (standard != QKeySequence::UnknownKey) return QKeySequence(standard);
    return combination.toCombined() == 0 ? QKeySequence() : QKeySequence(combination);
  }
};

// The enumerators' values index kMenuTitles, the outline and the built menus, so their order must
// match the titles' order.
enum class MenuName { File, Edit, View, Help };

// What a menu row runs: a handler of the window's logic, a tool on the window's ToolContext,
// a window of the view, a choice the logic keeps (a checkable row), or a submenu the view
// fills.
using LogicHandler = void (MainWindowLogic::*)();
using ToolCommand = bool (*)(const ToolContext&);
using ViewWindow = void (MainWindow::*)();
// A checkable row: the setter receives the row's new checked state.
struct MenuChoice {
  void (MainWindowLogic::*set)(bool);
};
using Submenu = void (MainWindow::*)(QMenu*);
using MenuCommand = std::variant<LogicHandler, ToolCommand, ViewWindow, MenuChoice, Submenu>;

struct MenuRow {
  MenuName menu;
  const char* text;
  MenuKeys keys;
  MenuCommand command;
  // Pointer to the member of MainWindowActions that receives the built action; null leaves it
  // unrecorded. submenu does the same for a Submenu row's menu.
  QAction* MainWindowActions::*action = nullptr;  // where tests and other windows find the row
  QMenu* MainWindowActions::*submenu = nullptr;
  // Adds a separator under the row in its menu, and counts toward the outline's separators.
  bool separatorAfter = false;
};

namespace {

constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
using M = MainWindowActions;
using enum MenuName;

// The menus' titles, in MenuName's order.
const char* const kMenuTitles[] = {"&File", "&Edit", "&View", "&Help"};

// The menu bar, row by row: a new command is one row here and its unit.
const MenuRow kMenuRows[] = {
    {File, "&Open preset...", {QKeySequence::Open}, &MainWindowLogic::LoadPresetClicked, &M::openPreset},
    {File, "Open &recent", {}, &MainWindow::FillOpenRecent, nullptr, &M::openRecent},
    {File, "&Save preset", {QKeySequence::Save}, &MainWindowLogic::SavePresetInPlaceClicked, &M::savePreset},
    {File, "Save preset &as...", {QKeySequence::SaveAs}, &MainWindowLogic::SavePresetClicked, &M::savePresetAs,
     nullptr, true},
    {File, "&Load reference picture...", {.combination = kCtrlShift | Qt::Key_O},
     &MainWindowLogic::LoadPictureClicked, &M::loadPicture},
    {File, "New sheet from a &font...", {}, ToolCommand{&NewSheetFromFont}},
    {File, "Import &bitmap font (.fnt)...", {}, ToolCommand{&ImportBitmapFont}},
    {File, "&Export font.pc...", {}, ToolCommand{&ExportFontPc}},
    {File, "&Game executable...", {}, &MainWindowLogic::GameExecutableClicked, &M::gameExecutable},
    {File, "&Import table from tomb4.exe...", {}, ToolCommand{&ImportTable}, &M::importTable},
    {File, "&Patch tomb4.exe...", {}, &MainWindowLogic::PatchClicked, &M::patch, nullptr, true},
    {File, "&Quit", {QKeySequence::Quit}, &MainWindowLogic::QuitClicked, &M::quit},

    {Edit, "&Undo", {QKeySequence::Undo}, &MainWindowLogic::UndoClicked, &M::undo},
    {Edit, "&Redo", {QKeySequence::Redo}, &MainWindowLogic::RedoClicked, &M::redo, nullptr, true},
    {Edit, "&Character values...", {.combination = kCtrl | Qt::Key_E}, ToolCommand{&EditCharacterValues},
     &M::characterValues},
    {Edit, "&Fit cut to ink", {.combination = kCtrl | Qt::Key_I}, &MainWindowLogic::FitCutToInkClicked,
     &M::fitToInk},
    {Edit, "&Auto-slice...", {}, &MainWindow::OpenAutoSlice, &M::autoSlice},
    {Edit, "&Nudge selected character", {}, &MainWindow::FillNudges, nullptr, &M::nudge},

    {View, "&Magnifier", {.combination = kCtrl | Qt::Key_M}, MenuChoice{&MainWindowLogic::SetMagnifierShown},
     &M::magnifier},
    {View, "&All cuts", {.combination = kCtrlShift | Qt::Key_A}, MenuChoice{&MainWindowLogic::SetAllCutsShown},
     &M::allCuts},
    {View, "Transparent &ground", {}, &MainWindow::FillGrounds, nullptr, &M::transparentGround},
    {View, "&Text preview", {.combination = kCtrl | Qt::Key_T}, &MainWindow::ShowTextPreview, &M::textPreview},
    {View, "Game &strings", {}, &MainWindow::ShowGameStrings, &M::gameStrings},

    {Help, "&Keyboard shortcuts", {QKeySequence::HelpContents}, &MainWindow::ShowKeyboardShortcuts,
     &M::keyboardShortcuts},
    {Help, "&About Tesnik", {}, &MainWindow::ShowAbout, &M::about},
};

// dx and dy go with kind to NudgeSelected; each row steps one unit along one axis.
struct NudgeRow {
  const char* text;
  QKeyCombination keys;
  NudgeKind kind;
  int dx, dy;
};

// Ctrl with an arrow moves, Ctrl+Shift with an arrow resizes, and Alt with Up or Down shifts the
// baseline.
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

// View > Transparent ground, one row a choice.
struct GroundRow {
  const char* text;
  GroundChoice ground;
};

const GroundRow kGrounds[] = {
    {"&Checkerboard", GroundChoice::Checkerboard},
    {"&Dark", GroundChoice::Dark},
    {"&Light", GroundChoice::Light},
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

// The rows a submenu holds once the window is built.
int SubmenuRowsAtStart(Submenu fill) {
  // Compared by member-function pointer against the fills BuildMenus calls, so the outline reports
  // the row counts the built submenus start with.
  if (fill == &MainWindow::FillNudges) return static_cast<int>(std::size(kNudges));
  if (fill == &MainWindow::FillGrounds) return static_cast<int>(std::size(kGrounds));
  return 0;  // Open recent fills itself each time it opens
}

}  // namespace

// Counts each menu's rows from kMenuRows without building any widget. Tracing the table: File has
// eleven commands, one submenu count of 0 (Open recent) and two separators; Edit has five
// commands, submenu counts {10} and one separator; View has four commands and {3}; Help has two
// commands.
std::vector<MenuOutline> MenuBarOutline() {
  std::vector<MenuOutline> outline;
  for (const char* title : kMenuTitles) outline.push_back({QString::fromLatin1(title)});
  for (const MenuRow& row : kMenuRows) {
    // A File row lands in outline[0], because File's value is 0 and the titles were pushed in
    // MenuName's order.
    MenuOutline& menu = outline[static_cast<std::size_t>(row.menu)];
    if (const auto* fill = std::get_if<Submenu>(&row.command)) {
      menu.submenuRows.push_back(SubmenuRowsAtStart(*fill));
    } else {
      ++menu.commands;
    }
    if (row.separatorAfter) ++menu.separators;
  }
  return outline;
}

// Menus are added in title order and rows in table order, so the table alone fixes the bar's
// layout. A Submenu row's menu is recorded in actions_ before its fill runs; a command row gets
// its shortcut, its recorded action and its connection.
void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  MainWindowActions& a = actions_;
  std::array<QMenu*, std::size(kMenuTitles)> menus{};
  for (std::size_t i = 0; i < menus.size(); ++i) menus[i] = bar->addMenu(tr(kMenuTitles[i]));
  a.file = menus[static_cast<std::size_t>(File)];
  a.edit = menus[static_cast<std::size_t>(Edit)];
  a.view = menus[static_cast<std::size_t>(View)];
  a.help = menus[static_cast<std::size_t>(Help)];
  for (const MenuRow& row : kMenuRows) {
    QMenu* menu = menus[static_cast<std::size_t>(row.menu)];
    if (const auto* fill = std::get_if<Submenu>(&row.command)) {
      QMenu* submenu = menu->addMenu(tr(row.text));
      if (row.submenu != nullptr) a.*row.submenu = submenu;
      (this->**fill)(submenu);
    } else {
      QAction* action = menu->addAction(tr(row.text));
      action->setShortcut(row.keys.Sequence());
      if (row.action != nullptr) a.*row.action = action;
      Connect(action, row);
    }
    if (row.separatorAfter) menu->addSeparator();
  }
  // The status tips name the game executable as it is when the menu opens.
  connect(a.file, &QMenu::aboutToShow, this, &MainWindow::ShowExecutableTips);
  // QuitRole and AboutRole let Qt move these rows into the application menu on platforms that have
  // one; both actions were stored by their table rows above.
  a.quit->setMenuRole(QAction::QuitRole);
  a.about->setMenuRole(QAction::AboutRole);
}

// Dispatches on the row's command kind; Submenu rows never reach here, because BuildMenus fills
// them instead. Logic handlers, choices and tools run through Run, while view windows are called
// directly.
void MainWindow::Connect(QAction* action, const MenuRow& row) {
  const MenuCommand& command = row.command;
  if (const auto* choice = std::get_if<MenuChoice>(&command)) {
    // The checked value handed to the setter is the state the action has after the click.
    action->setCheckable(true);
    connect(action, &QAction::triggered, this,
            [this, set = choice->set](bool checked) { Run([&] { (logic_.*set)(checked); }); });
  } else if (const auto* handler = std::get_if<LogicHandler>(&command)) {
    connect(action, &QAction::triggered, this, [this, handler = *handler] { Run([&] { (logic_.*handler)(); }); });
  } else if (const auto* tool = std::get_if<ToolCommand>(&command)) {
    // Tools() is called on each trigger, so a tool sees the ground chosen at that moment.
    connect(action, &QAction::triggered, this, [this, tool = *tool] { Run([&] { tool(Tools()); }); });
  } else if (const auto* window = std::get_if<ViewWindow>(&command)) {
    connect(action, &QAction::triggered, this, [this, window = *window] { (this->*window)(); });
  }
}

// The logic supplies the context for this window and its settings; the ground choice is held by
// the window, so it is added here.
ToolContext MainWindow::Tools() {
  ToolContext tools = logic_.Tools(this, &settings_);
  tools.ground = ground_;
  return tools;
}

void MainWindow::FillOpenRecent(QMenu* menu) {
  // The rows are rebuilt each time the menu opens, so they follow the recent list as it stands;
  // clear drops the previous opening's rows first. Each row captures its path by value.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    menu->clear();
    for (const std::string& path : logic_.Recent().List()) {
      QAction* item = menu->addAction(ToQString(path));
      connect(item, &QAction::triggered, this, [this, path] { Run([&] { logic_.OpenRecentClicked(path); }); });
    }
    // An empty list still shows one disabled '(none)' row, so the submenu never opens blank.
    if (logic_.Recent().List().empty()) menu->addAction(tr("(none)"))->setEnabled(false);
  });
}

// The actions are kept in nudges_ so the focus handler below can switch them all at once.
void MainWindow::FillNudges(QMenu* menu) {
  for (const NudgeRow& row : kNudges) {
    QAction* action = menu->addAction(tr(row.text));
    action->setShortcut(QKeySequence(row.keys));
    connect(action, &QAction::triggered, this, [this, row] { Run([&] { NudgeSelected(Tools(), row.kind, row.dx, row.dy); }); });
    nudges_.append(action);
  }
  // A text field keeps its own keys (word moves, selection) while it has the focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Focus moving to nothing, or to any widget that is not a QLineEdit, turns the nudges back on.
    const bool inField = qobject_cast<QLineEdit*>(now) != nullptr;
    for (QAction* nudge : nudges_) nudge->setEnabled(!inField);
  });
}

void MainWindow::FillGrounds(QMenu* menu) {
  // The ground saved under kGroundKey is read once, when the View menu is built.
  ground_ = GroundNamed(settings_.value(QString::fromLatin1(kGroundKey)).toString().toStdString());
  // Parented to the menu, which owns it from here on.
  auto* group = new QActionGroup(menu);  // exclusive
  for (const GroundRow& row : kGrounds) {
    QAction* action = group->addAction(tr(row.text));
    action->setCheckable(true);
    // The choice is kept as its int value so that the menu's opening can match rows against the
    // shown ground.
    action->setData(static_cast<int>(row.ground));
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, ground = row.ground] { ChooseGround(ground); });
  }
  // The row checked is the user's choice, or until then the ground the picture's ink asks for
  // (none for an opaque picture, which shows no ground).
  connect(menu, &QMenu::aboutToShow, this, [this, group] {
    // Worked out on each opening, since the picture, and so its ink, can change between openings.
    const std::optional<GroundChoice> shown =
        ground_ ? ground_ : GroundFor(std::nullopt, InkOfPicture(logic_.Controls().referencePicture));
    for (QAction* action : group->actions()) {
      // With no ground to show, every row is left unchecked.
      action->setChecked(shown.has_value() && static_cast<int>(*shown) == action->data().toInt());
    }
  });
}

// The choice is kept in memory, written as its name under kGroundKey and synced at once, then
// passed on to each view that ShowGround lists.
void MainWindow::ChooseGround(GroundChoice ground) {
  ground_ = ground;
  settings_.setValue(QString::fromLatin1(kGroundKey), QString::fromLatin1(GroundName(ground)));
  settings_.sync();
  ShowGround();
}

// Passes the same ground_ to the canvas, panel_ and the magnifier's view, so all three draw alike.
void MainWindow::ShowGround() {
  canvas_->ChooseGround(ground_);
  panel_->ChooseGround(ground_);
  magnifier_->View()->ChooseGround(ground_);
}

void MainWindow::ShowExecutableTips() {
  // Where Patch and Import table look, by its full path, while the pointer is on them.
  const QString executable = ToQString(DisplayPath(logic_.GameExecutablePath()));
  actions_.patch->setStatusTip(tr("Patches %1").arg(executable));
  actions_.importTable->setStatusTip(tr("Reads the table back from a patched game; the dialog opens at %1").arg(executable));
  actions_.gameExecutable->setStatusTip(tr("The game's program that Patch and Import table use: %1").arg(executable));
}

// Each QSignalBlocker silences its action while the check mark is set from the logic's state, so
// showing that state is not taken as a new choice; each inner block releases its blocker at once.
// Only a magnifier toggle of exactly 1 counts as checked.
void MainWindow::SyncMenus() {
  {
    const QSignalBlocker blocker(actions_.magnifier);
    actions_.magnifier->setChecked(logic_.Controls().magnifierToggle == 1);
  }
  {
    const QSignalBlocker blocker(actions_.allCuts);
    actions_.allCuts->setChecked(logic_.Controls().allCutsShown);
  }
}

// The window is built once, on first use, and kept in shortcutsWindow_; later calls only show and
// raise it. Its rows are every menu row that has a shortcut, including those of a submenu one
// level down, followed by the mouse actions.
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
            // The label drops the mnemonic ampersands and the ellipsis, so '&Open preset...'
            // becomes 'Open preset'; the keys are shown in the platform's own notation.
            addRow(item->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")),
                   item->shortcut().toString(QKeySequence::NativeText));
          }
        };
        // A submenu's own entry has no shortcut, so its rows, such as the nudges, are listed in
        // its place.
        if (action->menu() != nullptr) {
          for (QAction* item : action->menu()->actions()) addAction(item);
        } else {
          addAction(action);
        }
      }
    }
    // The mouse actions come last, after every keyed row.
    for (const auto& row : kMouseActions) addRow(tr(row[0]), tr(row[1]));
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(table);
    // The size at first opening, in pixels; the table stretches its last column to fill it.
    window->resize(560, 480);
    shortcutsWindow_ = window;
  }
  shortcutsWindow_->show();
  shortcutsWindow_->raise();
}

void MainWindow::ShowAbout() {
  // The heading carries the version that ProgramVersion returns.
  QMessageBox::about(this, tr("About Tesnik"),
                     tr("<p><b>Tesnik %1</b></p><p>An editor for the character table of "
                        "tomb4.exe: cut each character from a reference picture, align its "
                        "baseline, keep the work in presets and patch the table into the game."
                        "</p>")
                         .arg(QString::fromLatin1(ProgramVersion())));
}

}  // namespace tesnik
