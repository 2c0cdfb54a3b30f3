// The menu bar's undo texts and nudge keys, the typed-values dialog, dropped files, the recent
// presets across runs and the close box, on the offscreen platform.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/slice/auto_slice_dialog.h"
#include "ui/font_pc/font_pc_export_dialog.h"
#include "ui/main/canvas_view.h"
#include "ui/main/character_values_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/recent_files.h"
#include "ui/main/nudge.h"

namespace tesnik {
namespace {

// Used both as the character list row and as the glyph table index, so selecting this row makes
// every edit below land on the entry that undo texts name 'A'.
constexpr int kA = 32;  // 'A' in the character list
// Window title with no preset loaded and nothing unsaved; tests append "*" for unsaved work and "
// - " plus the file name for a loaded preset.
const QString kTitle = QStringLiteral("Tesnik / Brodda 0.43");

// Each test gets a fresh fixture, so the window, logic, table, fake platform and settings start
// unchanged every time.
class MainWindowMenus : public MainWindowWidgetFixture {
 protected:
  MainWindowMenus() {
    // The recent list is bound to the fixture's settings before the window starts. The
    // recent-presets test later reopens those same settings through SettingsFile(), as a next run
    // would.
    logic.Recent().Attach(settings);
    window.Start();
  }

  // Drags `paths` over the window and drops them; true when the window took the drag.
  bool Drop(const std::vector<std::string>& paths) {
    // The mime data lives on the stack because both events only hold a pointer to it, so it must
    // outlive the enter and the drop.
    QMimeData data;
    QList<QUrl> urls;
    // Each path becomes a local file URL. An empty vector gives an empty URL list, which the
    // window refuses at the enter step.
    for (const std::string& path : paths) urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    data.setUrls(urls);
    const QPoint point(100, 100);
    // The enter event decides whether a drop happens at all. If the window rejects it, no drop is
    // sent, and that is how the two-file and no-file cases read as refused.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) return false;
    // The drop reuses the same point and copy action as the enter.
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // True means only that the window took the drop. A broken file still returns true, and its
    // failure shows up as a platform message, as the junk-file drops show.
    return drop.isAccepted();
  }

  // Keyboard-focus tests need the window to be active on the offscreen platform.
  void Activate() {
    QApplication::setActiveWindow(&window);
    // ASSERT_TRUE here leaves only this helper. The calling test goes on, with the fatal failure
    // already recorded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

};

// The outline the start-up benchmark builds its plain menu bar from is the bar as built.
TEST_F(MainWindowMenus, TheMenuOutlineIsTheBuiltMenuBar) {
  // Each outline entry gives a top-level menu's title, its count of plain commands and separators,
  // and the row count of each submenu, in menu bar order.
  const std::vector<MenuOutline> outline = MenuBarOutline();
  const QList<QAction*> menus = window.menuBar()->actions();
  // Asserted first so that outline[i] and menus[i] stay in range inside the loop.
  ASSERT_EQ(static_cast<std::size_t>(menus.size()), outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) {
    QMenu* menu = menus[static_cast<qsizetype>(i)]->menu();
    ASSERT_NE(menu, nullptr);
    // Starts from the built menu's title; the three tallies are filled from its rows below.
    MenuOutline built{menu->title()};
    for (QAction* row : menu->actions()) {
      if (row->isSeparator()) {
        ++built.separators;
      } else if (row->menu() != nullptr) {
        // A submenu row records how many rows its submenu has and is not counted as a command.
        // Deeper nesting is not inspected.
        built.submenuRows.push_back(static_cast<int>(row->menu()->actions().size()));
      } else {
        ++built.commands;
      }
    }
    // Every expectation streams the title, so a mismatch names the menu it came from.
    const std::string title = built.title.toStdString();
    EXPECT_EQ(built.title, outline[i].title) << title;
    EXPECT_EQ(built.commands, outline[i].commands) << title;
    EXPECT_EQ(built.separators, outline[i].separators) << title;
    EXPECT_EQ(built.submenuRows, outline[i].submenuRows) << title;
  }
}

TEST_F(MainWindowMenus, UndoAndRedoNameTheirStepAndTheTitleMarksUnsavedWork) {
  const MainWindowActions& a = window.Actions();
  // On a fresh window the undo text names no step and both commands are disabled.
  EXPECT_EQ(a.undo->text(), QStringLiteral("&Undo"));
  EXPECT_FALSE(a.undo->isEnabled());
  EXPECT_FALSE(a.redo->isEnabled());

  window.CharacterList()->setCurrentRow(kA);
  // Both points are offset by CanvasView::kBorder, so the drag from (20, 30) to (40, 50) falls
  // inside the drawable area rather than on the border.
  const QPoint from(CanvasView::kBorder + 20, CanvasView::kBorder + 30);
  const QPoint to(CanvasView::kBorder + 40, CanvasView::kBorder + 50);
  // The left button drags out a rectangle; the right click at its end then stores it, as the undo
  // text "store cut" below confirms.
  QTest::mousePress(window.Canvas(), Qt::LeftButton, {}, from);
  QTest::mouseMove(window.Canvas(), from);
  QTest::mouseMove(window.Canvas(), to);
  QTest::mouseRelease(window.Canvas(), Qt::LeftButton, {}, to);
  QTest::mousePress(window.Canvas(), Qt::RightButton, {}, to);
  QTest::mouseRelease(window.Canvas(), Qt::RightButton, {}, to);
  // Asserted before the texts are checked, because the checks below only mean something if the
  // drag changed the entry.
  ASSERT_NE(table.At(kA), GlyphEntry{});
  EXPECT_EQ(a.undo->text(), QStringLiteral("&Undo store cut of 'A'"));
  EXPECT_TRUE(a.undo->isEnabled());
  // Any undoable step marks the title with "*".
  EXPECT_EQ(window.windowTitle(), kTitle + QStringLiteral("*"));

  // The selection is moved away first, so the check below shows that undo takes the selection back
  // to the edited character.
  window.CharacterList()->setCurrentRow(0);
  a.undo->trigger();
  EXPECT_EQ(table.At(kA), GlyphEntry{});
  EXPECT_EQ(window.CharacterList()->currentRow(), kA);
  // After undo, the undo text loses its step name, the redo text takes it over, and the title
  // drops the "*" because the edit is back at its clean state.
  EXPECT_EQ(a.undo->text(), QStringLiteral("&Undo"));
  EXPECT_EQ(a.redo->text(), QStringLiteral("&Redo store cut of 'A'"));
  EXPECT_EQ(window.windowTitle(), kTitle);
  a.redo->trigger();
  EXPECT_NE(table.At(kA), GlyphEntry{});
}

TEST_F(MainWindowMenus, ExportFontPcWritesTheReferencePictureWithTheNotice) {
  QAction* exportRow = nullptr;
  // Finds the Export row by its menu text; the ASSERT below stops the test if the text changes.
  for (QAction* action : window.Actions().file->actions()) {
    if (action->text() == QStringLiteral("&Export font.pc...")) exportRow = action;
  }
  ASSERT_NE(exportRow, nullptr);
  // Answers the save dialog through the fake platform with the path inside the test folder.
  platform.SaveChoices.push_back(PathOf("font.pc"));
  // The choices dialog is modal: accept it with its defaults once it shows.
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<FontPcExportDialog*>(widget)) dialog->accept();
    }
  });
  // Returns only after the queued lambda has accepted the dialog and the file has been written.
  exportRow->trigger();
  QFile written(QString::fromStdString(PathOf("font.pc")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.size(), 262144);
  // The caption keeps its surrounding spaces exactly.
  EXPECT_EQ(logic.Controls().notice.Caption, " font.pc saved! ");
  EXPECT_TRUE(logic.Controls().notice.Visible);
  // A successful export shows no message box; the notice and the status line carry the result.
  EXPECT_TRUE(platform.Messages.empty());
  // The game takes its font page from the levels: the status line says to build them again.
  EXPECT_EQ(logic.Controls().outcome,
            "font.pc written to " + PathOf("font.pc") + "; build the levels again for the game to show it");
}

// Auto-slice's Apply says in the status line how many characters it gave rectangles to.
TEST_F(MainWindowMenus, AutoSliceAppliedIsSaidInTheStatusLine) {
  // Queued before the trigger for the same reason as the export test: the dialog is modal and
  // blocks trigger().
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<AutoSliceDialog*>(widget)) {
        dialog->findChild<QSpinBox*>("Count")->setValue(3);
        dialog->findChild<QCheckBox*>("Trim to ink")->setChecked(false);  // the sheet is blank
        // Lets any queued reactions to the changed spin box and check box run before the dialog is
        // accepted.
        QCoreApplication::processEvents();
        dialog->accept();
      }
    }
  });
  window.Actions().autoSlice->trigger();
  // The count of 3 set in the spin box is the number reported in the status line.
  EXPECT_EQ(logic.Controls().outcome, "Auto-slice applied to 3 characters");
}

TEST_F(MainWindowMenus, CtrlArrowsNudgeOnlyWhileNoTextFieldHasTheFocus) {
  Activate();
  window.CharacterList()->setCurrentRow(kA);
  QLineEdit* field = window.Field(ParameterField::Spacing);
  // The cursor starts at 0, so a moved cursor proves the field handled Ctrl+Right itself.
  field->setFocus();
  field->setCursorPosition(0);
  QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(table.At(kA), GlyphEntry{});
  EXPECT_NE(field->cursorPosition(), 0);  // the field's own word move
  // While a text field has focus, the first nudge command is disabled, which is why neither key
  // changed the entry.
  EXPECT_FALSE(window.Actions().nudge->actions().front()->isEnabled());

  window.Canvas()->setFocus();
  // With the canvas focused, the three keys leave x at one pixel (stored as 1/255), height 1 and
  // baseline 1. The undo text names the step of the last key, Alt+Down, as the baseline move.
  QTest::keyClick(window.Canvas(), Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(window.Canvas(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(window.Canvas(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(table.At(kA), (GlyphEntry{1 / 255.0, 0, 0, 1, 1}));
  EXPECT_EQ(window.Actions().undo->text(), QStringLiteral("&Undo move baseline of 'A'"));

  // The character list keeps its own arrows: a plain Down moves the selection only.
  window.CharacterList()->setFocus();
  QTest::keyClick(window.CharacterList(), Qt::Key_Down);
  // Plain Down moves the selection from 32 to 33 and changes no entry.
  EXPECT_EQ(logic.Controls().selectedIndex, kA + 1);
  // The list is not a text field, so Ctrl+Left still nudges, but x is already 0 and stays there.
  QTest::keyClick(window.CharacterList(), Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(table.At(kA + 1), GlyphEntry{});  // at the left edge already
  // Ctrl+Right moves the newly selected entry 33 by one pixel, stored as 1/255.
  QTest::keyClick(window.CharacterList(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(table.At(kA + 1).x, 1 / 255.0);
}

TEST_F(MainWindowMenus, CharacterValuesDialogHoldsItsSpinBoxesToTheLimits) {
  // Values in order x 250, y 10, width 6, height 300, baseline 5.
  CharacterValuesDialog dialog(QStringLiteral("A"), {250, 10, 6, 300, 5}, &window);
  EXPECT_EQ(dialog.X()->minimum(), 0);
  EXPECT_EQ(dialog.X()->maximum(), 256);
  EXPECT_EQ(dialog.Y()->maximum(), 256);
  EXPECT_EQ(dialog.Width()->minimum(), 0);
  // The width maximum follows x: 256 − 250 = 6.
  EXPECT_EQ(dialog.Width()->maximum(), 6);  // the right edge stays on the canvas
  // The height maximum is 256 − 10 = 246, so the given height of 300 is clamped to 246.
  EXPECT_EQ(dialog.Height()->maximum(), 246);
  EXPECT_EQ(dialog.Height()->value(), 246);
  EXPECT_EQ(dialog.Baseline()->minimum(), -999);
  EXPECT_EQ(dialog.Baseline()->maximum(), 9999);

  dialog.X()->setValue(100);
  // Moving x to 100 raises the width maximum to 256 − 100 = 156.
  EXPECT_EQ(dialog.Width()->maximum(), 156);
  dialog.Width()->setValue(150);
  // With x at 256, the width maximum becomes 0, and the width of 150 set before is pulled down to
  // 0.
  dialog.X()->setValue(256);
  EXPECT_EQ(dialog.Width()->maximum(), 0);
  EXPECT_EQ(dialog.Width()->value(), 0);
  // 20000 is above the spin box maximum, so it is held at 9999.
  dialog.Baseline()->setValue(20000);
  // Values() reads back what the spin boxes now hold, after every clamp.
  const CharacterValues values = dialog.Values();
  EXPECT_EQ(values.x, 256);
  EXPECT_EQ(values.width, 0);
  EXPECT_EQ(values.height, 246);
  EXPECT_EQ(values.baseline, 9999);
}

TEST_F(MainWindowMenus, DroppedPresetLoadsAndDroppedPictureLoadsAsLoadBmpDoes) {
  // One resolution line and one entry line for character 032, with CRLF endings.
  const std::string preset = WriteText("drop.TPS", "Resolution1=600\r\n032=010,020,030,040,5\r\n");
  ASSERT_TRUE(Drop({preset}));
  EXPECT_EQ(Texts().Resolution1, "600");
  EXPECT_EQ(Doc().PresetFile(), preset);
  // The third value of the 032 line, 030, becomes the width 30.
  EXPECT_EQ(table.At(kA).width, 30);
  EXPECT_EQ(window.Field(ParameterField::Resolution1)->text(), QStringLiteral("600"));
  // A loaded preset puts " - " and its file name into the title, with no "*".
  EXPECT_EQ(window.windowTitle(), kTitle + QStringLiteral(" - drop.TPS"));
  // A dropped preset goes to the front of the recent list, as Load preset does.
  EXPECT_EQ(logic.Recent().List().front(), preset);

  const std::string picture = PathOf("drop.bmp");
  // A 4×4 solid blue bitmap, so any pixel read proves which picture is shown.
  QImage blue(4, 4, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(QString::fromStdString(picture), "BMP"));
  ASSERT_TRUE(Drop({picture}));
  EXPECT_EQ(QColor(logic.Controls().referencePicture.pixel(0, 0)), QColor(Qt::blue));
  EXPECT_EQ(Doc().BackgroundPath(), picture);
  EXPECT_EQ(logic.Memory().LastBitmapFile, picture);
  EXPECT_EQ(logic.Document().History().count(), 1);  // a picture is no step of the edit
  EXPECT_TRUE(platform.Messages.empty());

  // Broken files give the messages of Load preset and Load BMP.
  const std::string junk = WriteText("junk.bmp", "not a picture");
  // The drop is taken (true), but the load fails and shows a message.
  ASSERT_TRUE(Drop({junk}));
  // The same broken file through Load BMP must give the same text as the drop did.
  platform.OpenChoices.push_back(junk);
  logic.LoadPictureClicked();
  ASSERT_EQ(platform.Messages.size(), 2u);
  EXPECT_EQ(platform.Messages[0].text, platform.Messages[1].text);
  // Both failures keep the earlier blue picture, and so its path.
  EXPECT_EQ(Doc().BackgroundPath(), picture);
  // A resolution of "x" fails the preset load with the generic preset error.
  ASSERT_TRUE(Drop({WriteText("junk.tps", "Resolution1=x\r\n")}));
  ASSERT_EQ(platform.Messages.size(), 3u);
  EXPECT_EQ(platform.Messages[2].text,
            "Error opening file! Make sure that selected preset isn't corrupted.");

  // Two files at once, or no file, are not taken.
  EXPECT_FALSE(Drop({preset, picture}));
  EXPECT_FALSE(Drop({}));
}

TEST_F(MainWindowMenus, RecentPresetsOutliveTheRunAndAMissingOneLeavesTheList) {
  std::vector<std::string> saved;
  // Nine saves, each putting its file at the front of the recent list.
  for (int i = 0; i < 9; ++i) {
    saved.push_back(PathOf(("p" + std::to_string(i) + ".tps").c_str()));
    platform.SaveChoices.push_back(saved.back());
    logic.SavePresetClicked();
  }
  // Loading saved[3] moves it to the front without a second copy.
  logic.LoadPresetFrom(saved[3]);  // to the front, not twice
  // The list holds eight entries, so saved[0], the oldest of the nine, has fallen off.
  const std::vector<std::string> expected = {saved[3], saved[8], saved[7], saved[6],
                                             saved[5], saved[4], saved[2], saved[1]};
  EXPECT_EQ(logic.Recent().List(), expected);

  // The next run reads the same list; the menu shows it.
  {
    // A separate QSettings on the same file stands in for the next run; the braces end it before
    // the test goes on.
    QSettings nextRun(SettingsFile(), QSettings::IniFormat);
    RecentFiles recent;
    recent.Attach(nextRun);
    EXPECT_EQ(recent.List(), expected);
  }
  QMenu* menu = window.Actions().openRecent;
  // Emitting aboutToShow makes the menu rebuild its rows from the list: eight rows, the first
  // showing saved[3]'s full path.
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 8);
  EXPECT_EQ(menu->actions().front()->text().toStdString(), saved[3]);

  ASSERT_TRUE(QFile::remove(QString::fromStdString(saved[8])));
  // The file was deleted just before, so opening it shows a warning naming the path and leaves the
  // loaded preset at saved[3].
  logic.OpenRecentClicked(saved[8]);
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_NE(platform.Messages[0].text.find(saved[8]), std::string::npos);
  EXPECT_EQ(platform.Messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(Doc().PresetFile(), saved[3]);
  // Reread from the settings file to show the missing entry's removal was written out, leaving 7
  // of the 8.
  QSettings nextRun(SettingsFile(), QSettings::IniFormat);
  RecentFiles recent;
  recent.Attach(nextRun);
  EXPECT_EQ(recent.List().size(), 7u);
  EXPECT_EQ(std::count(recent.List().begin(), recent.List().end(), saved[8]), 0);

  // A recent preset that exists opens as Load preset does.
  logic.OpenRecentClicked(saved[5]);
  EXPECT_EQ(Doc().PresetFile(), saved[5]);
  EXPECT_EQ(logic.Recent().List().front(), saved[5]);
}

// Alt and a letter reaches one command of an open menu only while no two share the letter.
TEST_F(MainWindowMenus, NoTwoCommandsOfAMenuShareTheirMnemonic) {
  for (QAction* top : window.menuBar()->actions()) {
    if (top->menu() == nullptr) continue;
    std::vector<QChar> seen;
    for (QAction* action : top->menu()->actions()) {
      const QString text = action->text();
      // The letter after the first '&' is the mnemonic. Rows with no '&', or with '&' as the last
      // character, are skipped.
      const qsizetype amp = text.indexOf(QLatin1Char('&'));
      if (amp < 0 || amp + 1 >= text.size()) continue;
      // Lowercased, because Alt with a letter matches either case.
      const QChar letter = text.at(amp + 1).toLower();
      EXPECT_EQ(std::count(seen.begin(), seen.end(), letter), 0)
          << top->text().toStdString() << ": " << text.toStdString();
      seen.push_back(letter);
    }
  }
}

TEST_F(MainWindowMenus, CloseBoxAsksAndCancelKeepsTheWindow) {
  // Selecting 'A' and nudging it one pixel right leaves unsaved work; SyncFromLogic brings the
  // window up to date with it.
  logic.SetListIndex(kA);
  NudgeSelected(logic.Tools(), NudgeKind::Move, 1, 0);
  window.SyncFromLogic();

  // The fake platform answers the close question with Cancel.
  platform.Answers.push_back(MessageAnswer::Cancel);
  QCloseEvent cancelled;
  QApplication::sendEvent(&window, &cancelled);
  // An ignored close event keeps the window open and the logic loaded.
  EXPECT_FALSE(cancelled.isAccepted());
  ASSERT_EQ(platform.Messages.size(), 1u);
  // The question offers Save, Discard and Cancel.
  EXPECT_EQ(platform.Messages[0].buttons, MessageButtons::SaveDiscardCancel);
  EXPECT_FALSE(logic.Unloaded());
  EXPECT_TRUE(window.isVisible());

  // Discard closes without saving; the second question is the only new message.
  platform.Answers.push_back(MessageAnswer::Discard);
  QCloseEvent discarded;
  QApplication::sendEvent(&window, &discarded);
  EXPECT_TRUE(discarded.isAccepted());
  EXPECT_TRUE(logic.Unloaded());
  EXPECT_EQ(platform.Messages.size(), 2u);
}

TEST_F(MainWindowMenus, CloseBoxWithoutChangesClosesAtOnce) {
  // With nothing unsaved, the close is accepted at once and no question is asked.
  QCloseEvent event;
  QApplication::sendEvent(&window, &event);
  EXPECT_TRUE(event.isAccepted());
  EXPECT_TRUE(logic.Unloaded());
  EXPECT_TRUE(platform.Messages.empty());
}

}  // namespace
}  // namespace tesnik
