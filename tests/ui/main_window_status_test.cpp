// The game executable the user chooses, the status line that keeps the last outcome, the
// title that names the preset, and the name Save preset as offers.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusTipEvent>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/file_probe.h"
#include "tests/game_executable.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main/import_table.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

const std::string kTitle = "Tesnik / Brodda 0.43";

std::string Confirmation(const std::string& exe) {
  return "Changes are irreversible! Really patch?\r\nPatching " + exe + "\r\nThe file is first copied to " + exe +
         ".bak.";
}

// A program that the patch takes: a stand-in for the game.
std::string MakeExecutable(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  testing::WriteGameExecutable(path);
  return path;
}

std::string Bytes(const std::string& path) { return TestFolder::ReadText(path); }

const std::string kNoGame =
    "No game yet: " + testing::NativePath("/game") + " holds no tomb4.exe; File > Game executable... chooses one.";

class GameExecutable : public MainWindowFolderFixture {
 protected:
  GameExecutable() {
    EditEntry(0, [&](GlyphEntry& entry) { entry.baseline = 2; });  // a table the patch takes
    EditEntry(1, [&](GlyphEntry& entry) { entry.height = 5; });
  }

  QSettings settings{folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
};

TEST_F(GameExecutable, TheChoiceIsPatchedImportedFromAndKeptForTheNextRun) {
  logic.AttachSettings(settings);
  EXPECT_EQ(logic.Controls().outcome, kNoGame);
  const std::string exe = MakeExecutable(PathOf("game/TOMB4.EXE"));
  platform.OpenChoices.push_back(exe);
  logic.GameExecutableClicked();
  ASSERT_EQ(platform.OpenRequests.size(), 1u);
  EXPECT_EQ(platform.OpenRequests[0].title, "Game executable");
  // The folder the editor started in.
  EXPECT_EQ(platform.OpenRequests[0].fileName, testing::NativePath("/game/tomb4.exe"));
  EXPECT_EQ(platform.OpenRequests[0].filter, kExecutableFilter);
  EXPECT_EQ(logic.Memory().GameExecutable, exe);
  EXPECT_EQ(logic.Controls().outcome, "Game: " + exe);

  const std::string original = Bytes(exe);
  logic.PatchClicked();
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text, Confirmation(exe));
  EXPECT_EQ(Bytes(exe + ".bak"), original);
  EXPECT_NE(Bytes(exe), original);
  EXPECT_EQ(logic.Controls().notice.Caption, " EXE patched! ");
  EXPECT_EQ(logic.Controls().outcome, "Patched " + exe + "; its original is in TOMB4.EXE.bak");
  logic.PatchClicked();
  EXPECT_EQ(logic.Controls().outcome, "Patched " + exe + "; TOMB4.EXE.bak from before is kept as it was");

  ImportTable(logic.Tools());  // cancelled: it only opens at the choice
  EXPECT_EQ(platform.OpenRequests.back().fileName, exe);

  MainWindowLogic next(platform, SmallFontSheet());
  next.AttachSettings(settings);
  next.Load();
  EXPECT_EQ(next.Memory().GameExecutable, exe);
  EXPECT_EQ(next.Controls().outcome, "Game: " + exe);
}

// The chooser lists the game's program however its name is cased, other programs, and every
// file.
TEST(GameExecutableFilter, TakesTheProgramInAnyCase) {
  const QStringList parts = QString::fromLatin1(kExecutableFilter).split(QLatin1Char('|'));
  ASSERT_EQ(parts.size(), 6);
  const auto matches = [&](int pair, const char* name) {
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(parts[2 * pair + 1]))
        .match(QString::fromLatin1(name))
        .hasMatch();
  };
  for (const char* name : {"tomb4.exe", "TOMB4.EXE", "Tomb4.Exe"}) EXPECT_TRUE(matches(0, name)) << name;
  EXPECT_FALSE(matches(0, "tomb5.exe"));
  EXPECT_TRUE(matches(1, "TOMB4.EXE"));
  EXPECT_FALSE(matches(1, "tomb4.exe.bak"));
  EXPECT_TRUE(matches(2, "tomb4.exe.bak"));
}

// A game folder per level project: the start folder's tomb4.exe (in any case) is the target,
// the choice kept from an earlier run serves a start from a folder without one, and a choice
// made in this run wins for the run and is kept for the next.
TEST_F(GameExecutable, TheStartFoldersGameComesBeforeTheKeptChoice) {
  const std::string kept = MakeExecutable(PathOf("game1/tomb4.exe"));
  const struct {
    const char* name;
    const char* besideName;  // null: the start folder holds no game
    bool chooseInRun;
    const char* expected;  // "kept", "beside" or "chosen"
  } cases[] = {{"beside", "tomb4.exe", false, "beside"},
               {"beside in capitals", "TOMB4.EXE", false, "beside"},
               {"none beside", nullptr, false, "kept"},
               {"chosen in the run", "tomb4.exe", true, "chosen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder run;
    QSettings runSettings(run.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    runSettings.setValue(QStringLiteral("gameExecutable"), QString::fromStdString(kept));
    const std::string start = run.PathOf("game2");
    fs::create_directories(start);
    const std::string beside = c.besideName ? MakeExecutable(testing::NativePath(start + "/" + c.besideName)) : "";
    const std::string chosen = MakeExecutable(run.PathOf("game3/tomb4.exe"));
    platform.Directory = start;
    MainWindowLogic runLogic(platform, SmallFontSheet());
    runLogic.Document().ApplyWhole(logic.Document().Snapshot());
    runLogic.AttachSettings(runSettings);  // before the load step, as the program does
    runLogic.Load();
    if (c.chooseInRun) {
      platform.OpenChoices.push_back(chosen);
      runLogic.GameExecutableClicked();
    }
    const std::string expected = std::string(c.expected) == "beside" ? beside
                                 : std::string(c.expected) == "kept" ? kept
                                                                     : chosen;
    EXPECT_EQ(runLogic.GameExecutablePath().string(), expected);
    EXPECT_EQ(runLogic.Controls().outcome, "Game: " + expected);
    platform.Messages.clear();
    runLogic.PatchClicked();
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].text, Confirmation(expected));
    EXPECT_TRUE(FileExists(expected + ".bak"));
    // Only a choice is kept: the start folder's game never replaces it.
    EXPECT_EQ(runSettings.value(QStringLiteral("gameExecutable")).toString().toStdString(),
              c.chooseInRun ? chosen : kept);
  }
}

// A choice that has gone since is said at the start and at Patch, and is never exchanged for
// the game folder's tomb4.exe: the user chooses again or nothing is patched.
TEST_F(GameExecutable, AChoiceThatHasGoneIsSaidAndNeverReplacedSilently) {
  const struct {
    const char* name;
    MessageAnswer answer;
    bool chooseAnother;
    bool patched;
  } cases[] = {{"cancelled", MessageAnswer::Cancel, false, false},
               {"chooser cancelled", MessageAnswer::Ok, false, false},
               {"another chosen", MessageAnswer::Ok, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder run;
    QSettings kept(run.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    const std::string gone = MakeExecutable(run.PathOf("game/tomb4.exe"));
    const std::string another = MakeExecutable(run.PathOf("other/tomb4.exe"));
    const std::string beside = MakeExecutable(run.PathOf("tomb4.exe"));
    {
      MainWindowLogic first(platform, SmallFontSheet());
      first.AttachSettings(kept);
      platform.OpenChoices.push_back(gone);
      first.GameExecutableClicked();
    }
    fs::remove(gone);
    MainWindowLogic run2(platform, SmallFontSheet());
    run2.Document().ApplyWhole(logic.Document().Snapshot());
    run2.AttachSettings(kept);
    // The game folder gets its tomb4.exe once the run has started.
    fs::remove(beside);
    platform.Directory = run.path().toLocal8Bit().toStdString();
    run2.Load();
    MakeExecutable(beside);
    const std::string goneText =
        "The game executable " + gone + " is no longer there; File > Game executable... chooses it again.";
    EXPECT_EQ(run2.Controls().outcome, goneText);

    platform.Messages.clear();
    platform.OpenRequests.clear();
    platform.Answers = {c.answer};
    if (c.chooseAnother) platform.OpenChoices.push_back(another);
    run2.PatchClicked();
    ASSERT_FALSE(platform.Messages.empty());
    EXPECT_EQ(platform.Messages[0].text,
              "The game executable chosen before is no longer there:\r\n" + gone + "\r\nChoose it again?");
    EXPECT_EQ(platform.OpenRequests.size(), c.answer == MessageAnswer::Ok ? 1u : 0u);
    EXPECT_EQ(platform.Messages.size(), c.patched ? 2u : 1u);
    if (c.patched) EXPECT_EQ(platform.Messages[1].text, Confirmation(another));
    EXPECT_EQ(FileExists(another + ".bak"), c.patched);
    EXPECT_FALSE(FileExists(beside + ".bak"));
    EXPECT_EQ(run2.Controls().outcome,
              c.patched ? "Patched " + another + "; its original is in tomb4.exe.bak" : goneText);
  }
}

TEST_F(MainWindowFolderFixture, SavePresetAsOffersThePresetsNameElseOneAfterTheSheet) {
  const struct {
    const char* preset;
    const char* picture;
    const char* offered;
  } cases[] = {{"", "", ""},
               {"", "/sheets/DejaVu Sans 24.png", "/sheets/DejaVu Sans 24.tps"},
               {"/work/font.tps", "/sheets/sheet.png", "/work/font.tps"}};
  for (const auto& c : cases) {
    Edit([&](EditSnapshot& edit) { edit.lastPresetFile = c.preset; });
    Edit([&](EditSnapshot& edit) { edit.backgroundPath = c.picture; });
    logic.SavePresetClicked();  // cancelled
    EXPECT_EQ(platform.SaveRequests.back().fileName, c.offered) << c.picture;
  }
}

class StatusLine : public MainWindowWidgetFixture {
 protected:
  StatusLine() { window.Start(); }

  std::string Shown() const { return window.StatusLine()->text().toStdString(); }
  std::string Title() const { return window.windowTitle().toStdString(); }
};

// However a preset comes (menu, recent list, a drop or the command line), the title names it
// after the program's name with the unsaved mark, and the status line keeps the last outcome
// until the next.
TEST_F(StatusLine, KeepsTheLastOutcomeWhileTheTitleNamesThePreset) {
  const std::string first = PathOf("first.tps");
  const std::string second = WriteText("second.tps", "Resolution1=600\r\n");
  const std::string picture = PathOf("sheet.bmp");
  QImage blue(4, 4, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(QString::fromStdString(picture), "BMP"));
  const struct {
    const char* step;
    std::function<void()> action;
    std::string title;
    std::string status;
  } steps[] = {
      {"start", [] {}, kTitle, kNoGame},
      {"save as", [&] {
         platform.SaveChoices.push_back(first);
         window.Actions().savePresetAs->trigger();
       },
       kTitle + " - first.tps", "Saved " + first},
      {"an edit", [&] { window.Actions().undo->trigger(); }, kTitle + " - first.tps", "Saved " + first},
      {"a change", [&] { logic.NewClicked(); }, kTitle + " - first.tps*", "Saved " + first},
      {"the command line", [&] { logic.FileDropped(second); }, kTitle + " - second.tps", "Opened " + second},
      {"undo of the load", [&] { logic.UndoClicked(); }, kTitle + " - first.tps*", "Opened " + second},
      {"a picture", [&] { logic.LoadPictureFrom(picture); }, kTitle + " - first.tps*", "Loaded the picture " + picture},
      // Neither preset names the picture that stays on screen: a save would name it.
      {"the recent list", [&] { logic.OpenRecentClicked(second); }, kTitle + " - second.tps*", "Opened " + second},
      {"open", [&] {
         platform.OpenChoices.push_back(first);
         window.Actions().openPreset->trigger();
       },
       kTitle + " - first.tps*", "Opened " + first},
  };
  for (const auto& s : steps) {
    s.action();
    window.SyncFromLogic();
    EXPECT_EQ(Title(), s.title) << s.step;
    EXPECT_EQ(Shown(), s.status) << s.step;
  }
  EXPECT_TRUE(platform.Messages.empty());
}

TEST_F(StatusLine, ALongOutcomeNeverWidensTheWindowAndTheMenuNamesTheExecutable) {
  const QSize size = window.size();
  const std::string longOutcome = "Saved /" + std::string(300, 'x') + "/name.tps";
  logic.ReportOutcome(longOutcome);
  window.SyncFromLogic();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(window.size(), size);
  EXPECT_EQ(Shown(), longOutcome);
  EXPECT_EQ(window.StatusLine()->toolTip().toStdString(), longOutcome);

  // File > Game executable... comes before Import table and Patch, whose status tips name the
  // file they work on.
  const QList<QAction*> file = window.Actions().file->actions();
  EXPECT_LT(file.indexOf(window.Actions().gameExecutable), file.indexOf(window.Actions().importTable));
  EXPECT_EQ(window.Actions().gameExecutable->text(), QStringLiteral("&Game executable..."));
  emit window.Actions().file->aboutToShow();
  EXPECT_EQ(window.Actions().patch->statusTip().toStdString(), "Patches " + testing::NativePath("/game/tomb4.exe"));
  const std::string exe = MakeExecutable(PathOf("game/tomb4.exe"));
  platform.OpenChoices.push_back(exe);
  window.Actions().gameExecutable->trigger();
  emit window.Actions().file->aboutToShow();
  EXPECT_EQ(window.Actions().patch->statusTip().toStdString(), "Patches " + exe);
  EXPECT_EQ(Shown(), "Game: " + exe);

  // A menu item's status tip shows in the status line while the pointer is on it; the
  // outcome comes back after.
  QStatusTipEvent tip(window.Actions().patch->statusTip());
  QCoreApplication::sendEvent(&window, &tip);
  EXPECT_EQ(Shown(), "Patches " + exe);
  QStatusTipEvent none{QString()};
  QCoreApplication::sendEvent(&window, &none);
  EXPECT_EQ(Shown(), "Game: " + exe);
}

}  // namespace
}  // namespace tesnik
