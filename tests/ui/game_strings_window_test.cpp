// View > Game strings: a language file the test writes, listed by number with its text as
// typed and each string's problems, the counts above the list, the filter, a click, the list
// following an edit of the table at once, and the file followed on disk.
#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/language_file.h"
#include "game/string_check.h"
#include "tests/game/game_test_fonts.h"
#include "tests/ui/fake_platform.h"
#include "ui/document/edit_document.h"
#include "ui/strings/game_strings_window.h"

namespace tesnik {
namespace {

using game_test::Record;

constexpr int kA = 32;
constexpr int kB = 33;
constexpr int kC = 34;

// A 257 x 257 screen with both resolution fields 256: every size is the record's own. A and B
// are cut 8 pixels wide, C is not.
class GameStringsWindowTest : public ::testing::Test {
 protected:
  GameStringsWindowTest() {
    EditSnapshot edit = document.Snapshot();
    edit.table.Set(kA, Record(8, 6, -6, 0, 0));
    edit.table.Set(kB, Record(8, 6, -6, 16, 0));
    edit.texts.Resolution1 = "256";
    edit.texts.Resolution2 = "256";
    document.ApplyWhole(edit);
    window.SetScreen({257, 257});
    window.show();
  }

  QString WriteFile(const std::vector<std::string>& strings) {
    const std::vector<std::uint8_t> bytes = WriteLanguageFile(strings);
    return WriteBytes(bytes);
  }
  QString WriteBytes(const std::vector<std::uint8_t>& bytes) {
    const QString path = folder.filePath(QStringLiteral("ENGLISH.DAT"));
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  QString Problems(int row) const { return window.List()->topLevelItem(row)->text(2); }
  QString Text(int row) const { return window.List()->topLevelItem(row)->text(1); }
  std::string Path() const { return QDir::toNativeSeparators(folder.filePath(QStringLiteral("ENGLISH.DAT"))).toStdString(); }
  // The file written anew, and the platform telling of it as it does once writes pause.
  void Rewrite(const std::vector<std::string>& strings) {
    WriteFile(strings);
    platform.FileChanged(Path());
  }

  QTemporaryDir folder;
  EditDocument document{QImage()};
  testing::FakePlatform platform;
  GameStringsWindow window{document, platform};
};

// "AB" is fine; "A" and byte 200 has a byte the table cannot draw; "AC" uses the uncut C; 40
// A's are 320 pixels, wider than the screen; "A", a tab, "B", a line break and "B" is fine.
std::vector<std::string> Strings() {
  return {"AB", std::string("A") + static_cast<char>(200), "AC", std::string(40, 'A'), "A\tB\nB"};
}

TEST_F(GameStringsWindowTest, ListsEveryStringWithItsProblemsAndTheCountsAboveThem) {
  window.Open(WriteFile(Strings()));
  QTreeWidget* list = window.List();
  ASSERT_EQ(list->topLevelItemCount(), 5);
  EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("1"));
  EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("A{200}"));
  EXPECT_EQ(list->topLevelItem(4)->text(1), QStringLiteral("A\u2192B\u21B5B"));
  EXPECT_TRUE(Problems(0).isEmpty());
  EXPECT_TRUE(Problems(4).isEmpty());
  for (int row = 1; row <= 3; ++row) EXPECT_FALSE(Problems(row).isEmpty()) << row;
  for (const StringProblem problem : {StringProblem::Undrawable, StringProblem::NotCut, StringProblem::TooWide}) {
    EXPECT_TRUE(window.Counts()->text().contains(QString::fromUtf8(ProblemName(problem)) + QStringLiteral(": 1")))
        << window.Counts()->text().toStdString();
  }
  EXPECT_TRUE(window.Counts()->text().startsWith(QStringLiteral("5 strings checked on 257 x 257, centred as the game centres its strings: 3 with problems")));
  EXPECT_EQ(window.Entries()->text(), QStringLiteral("Entries used: A 5 B 2 C 1"));
  EXPECT_FALSE(window.Failure()->isVisibleTo(&window));
  // Five strings where the game reads 358 offsets: a note, not a refusal.
  EXPECT_TRUE(window.Note()->isVisibleTo(&window));
  EXPECT_TRUE(window.Note()->text().startsWith(QStringLiteral("The header counts 5 strings (5 common, 0 PlayStation, 0 PC), "
                                                              "but the game reads 358 offsets")))
      << window.Note()->text().toStdString();

  window.OnlyProblems()->setChecked(true);
  std::vector<bool> hidden;
  for (int row = 0; row < 5; ++row) hidden.push_back(list->topLevelItem(row)->isHidden());
  EXPECT_EQ(hidden, (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(GameStringsWindowTest, AStoreChecksTheStringsAgainAtOnce) {
  window.Open(WriteFile(Strings()));
  window.OnlyProblems()->setChecked(true);
  ASSERT_FALSE(window.List()->topLevelItem(2)->isHidden());
  // The C is cut: "AC" has no problem left and leaves the filtered list; the counts follow.
  document.ChangeEntry(kC, Record(8, 6, -6, 32, 0), "Store");
  EXPECT_TRUE(Problems(2).isEmpty());
  EXPECT_TRUE(window.List()->topLevelItem(2)->isHidden());
  EXPECT_TRUE(window.Counts()->text().startsWith(QStringLiteral("5 strings checked on 257 x 257, centred as the game centres its strings: 2 with problems")));
  // A narrower A brings the 40 A's inside the screen: 40 x 6 = 240 pixels.
  document.ChangeEntry(kA, Record(6, 6, -6, 0, 0), "Store");
  EXPECT_TRUE(Problems(3).isEmpty());
  // Undo brings it back.
  document.History().undo();
  EXPECT_FALSE(Problems(3).isEmpty());
  // A hidden window catches up when it is shown again.
  window.hide();
  document.History().undo();
  window.show();
  EXPECT_FALSE(Problems(2).isEmpty());
}

// The header puts the last string in the PlayStation group: the PC game never draws it, so its
// 40 A's are marked, left out of the counts and of the strings with problems.
TEST_F(GameStringsWindowTest, AStringThePcGameNeverDrawsIsMarkedAndNotCounted) {
  std::vector<std::string> strings = Strings();
  std::swap(strings[3], strings[4]);
  std::vector<std::uint8_t> bytes = WriteLanguageFile(strings);
  bytes[0] = 4;  // four common strings and one of the PlayStation
  bytes[2] = 1;
  window.Open(WriteBytes(bytes));
  EXPECT_TRUE(Problems(4).startsWith(QStringLiteral("never drawn by the PC game (PlayStation group); wider than the screen")))
      << Problems(4).toStdString();
  EXPECT_TRUE(window.Counts()->text().contains(QStringLiteral(": 2 with problems")))
      << window.Counts()->text().toStdString();
  window.OnlyProblems()->setChecked(true);
  EXPECT_TRUE(window.List()->topLevelItem(4)->isHidden());
}

TEST_F(GameStringsWindowTest, AClickGivesTheStringAsTyped) {
  window.Open(WriteFile(Strings()));
  QString chosen;
  window.onStringChosen = [&chosen](const QString& typed) { chosen = typed; };
  QTreeWidget* list = window.List();
  const QRect row = list->visualItemRect(list->topLevelItem(4));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(chosen, QStringLiteral("A\tB\nB"));
}

TEST_F(GameStringsWindowTest, AFileReadOnlyInPartSaysWhyAndKeepsWhatItRead) {
  std::vector<std::uint8_t> bytes = WriteLanguageFile(Strings());
  bytes.resize(bytes.size() - 3);  // the last string loses its terminator
  window.Open(WriteBytes(bytes));
  EXPECT_TRUE(window.Failure()->isVisibleTo(&window));
  EXPECT_GE(window.List()->topLevelItemCount(), 4);
  window.Open(folder.filePath(QStringLiteral("missing.dat")));
  EXPECT_TRUE(window.Failure()->text().startsWith(QStringLiteral("The file cannot be read: ")));
}

TEST_F(GameStringsWindowTest, OpenAsksThroughThePlatformAndFollowsTheFileChosen) {
  EXPECT_FALSE(window.ReloadButton()->isEnabled());
  window.OpenButton()->click();  // cancelled: nothing changes
  ASSERT_EQ(platform.OpenRequests.size(), 1u);
  EXPECT_EQ(platform.OpenRequests[0].title, "Open language file");
  EXPECT_EQ(platform.OpenRequests[0].filter, "Language files|*.[Dd][Aa][Tt]|All files|*");
  EXPECT_EQ(window.List()->topLevelItemCount(), 0);
  EXPECT_TRUE(platform.WatchedPaths().empty());

  WriteFile(Strings());
  platform.OpenChoices.push_back(Path());
  window.OpenButton()->click();
  EXPECT_EQ(window.List()->topLevelItemCount(), 5);
  EXPECT_EQ(platform.WatchedPaths(), std::vector<std::string>{Path()});
  EXPECT_TRUE(window.ReloadButton()->isEnabled());
  // The next dialog starts at the file open.
  window.OpenButton()->click();
  EXPECT_EQ(platform.OpenRequests.back().fileName, Path());
}

// The file changes under the window: the strings are read again, the selected string and the
// filter stay, whether the window was shown or hidden at the time.
TEST_F(GameStringsWindowTest, AChangedFileIsReadAgainKeepingTheSelectionAndTheFilter) {
  window.Open(WriteFile(Strings()));
  window.OnlyProblems()->setChecked(true);
  QTreeWidget* list = window.List();
  list->setCurrentItem(list->topLevelItem(3));

  // "AB" becomes "AC" (a problem now, so listed) and a string is added at the end.
  std::vector<std::string> strings = Strings();
  strings[0] = "AC";
  strings.push_back("B");
  Rewrite(strings);
  ASSERT_EQ(list->topLevelItemCount(), 6);
  EXPECT_EQ(Text(0), QStringLiteral("AC"));
  EXPECT_FALSE(Problems(0).isEmpty());
  EXPECT_TRUE(window.OnlyProblems()->isChecked());
  std::vector<bool> hidden;
  for (int row = 0; row < 6; ++row) hidden.push_back(list->topLevelItem(row)->isHidden());
  EXPECT_EQ(hidden, (std::vector<bool>{false, false, false, false, true, true}));
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("3"));
  EXPECT_TRUE(list->selectionModel()->isRowSelected(3, QModelIndex()));  // the whole row, as a click selects it
  EXPECT_TRUE(window.Counts()->text().contains(QStringLiteral(": 4 with problems"))) << window.Counts()->text().toStdString();

  // Hidden, the window reads the file when it is shown again.
  window.hide();
  strings[0] = "AB";
  Rewrite(strings);
  EXPECT_EQ(Text(0), QStringLiteral("AC"));
  window.show();
  EXPECT_EQ(Text(0), QStringLiteral("AB"));
  EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("3"));
}

// A file that is gone, or is no longer a file that can be read, leaves the list as it was last
// read, marked so above it; the file back, the list follows it again and the mark goes.
TEST_F(GameStringsWindowTest, AFileGoneOrUnreadableKeepsTheListAsLastReadMarked) {
  struct Case {
    const char* name;
    void (*spoil)(const std::filesystem::path& file);
    QString label;
    QString failure;
  };
  const std::vector<Case> cases = {
      {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); },
       QStringLiteral("ENGLISH.DAT (gone; as last read)"),
       QString::fromStdString(Path()) + QStringLiteral(" is gone: the list below is as it was last read.")},
      {"a folder in its place",
       [](const std::filesystem::path& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
       },
       QStringLiteral("ENGLISH.DAT (unreadable; as last read)"),
       QStringLiteral("The file cannot be read again: It is not a regular file: ") + QString::fromStdString(Path()) +
           QStringLiteral("; the list below is as it was last read.")},
  };
  for (const Case& c : cases) {
    window.Open(WriteFile(Strings()));
    c.spoil(Path());
    platform.FileChanged(Path());
    EXPECT_EQ(window.List()->topLevelItemCount(), 5) << c.name;
    EXPECT_EQ(Text(0), QStringLiteral("AB")) << c.name;
    EXPECT_EQ(window.FileName()->text(), c.label) << c.name;
    EXPECT_TRUE(window.Failure()->isVisibleTo(&window)) << c.name;
    EXPECT_EQ(window.Failure()->text(), c.failure) << c.name;
    // A store keeps the mark.
    document.ChangeEntry(kC, Record(8, 6, -6, 32, 0), "Store");
    EXPECT_EQ(window.Failure()->text(), c.failure) << c.name;
    document.History().undo();

    std::filesystem::remove_all(Path());
    Rewrite({"BA"});
    EXPECT_EQ(window.List()->topLevelItemCount(), 1) << c.name;
    EXPECT_EQ(Text(0), QStringLiteral("BA")) << c.name;
    EXPECT_EQ(window.FileName()->text(), QStringLiteral("ENGLISH.DAT")) << c.name;
    EXPECT_FALSE(window.Failure()->isVisibleTo(&window)) << c.name;
  }
}

// Reload, its button or F5, reads the file again where no change was told.
TEST_F(GameStringsWindowTest, ReloadAndF5ReadTheFileAgain) {
  window.Open(WriteFile(Strings()));
  window.List()->setCurrentItem(window.List()->topLevelItem(2));
  WriteFile({"BA", "AB", "AC"});
  window.ReloadButton()->click();
  EXPECT_EQ(window.List()->topLevelItemCount(), 3);
  EXPECT_EQ(Text(0), QStringLiteral("BA"));
  EXPECT_EQ(window.List()->currentItem()->text(0), QStringLiteral("2"));

  // A long list stays scrolled where it was.
  const std::vector<std::string> many(300, "AB");
  window.Open(WriteFile(many));
  QApplication::processEvents();  // the list lays its rows out
  QScrollBar* down = window.List()->verticalScrollBar();
  ASSERT_GT(down->maximum(), 100);
  down->setValue(100);
  window.ReloadButton()->click();
  EXPECT_EQ(down->value(), 100);

  WriteFile({"B"});
  QApplication::setActiveWindow(&window);
  QTest::keyClick(window.List(), Qt::Key_F5);
  EXPECT_EQ(window.List()->topLevelItemCount(), 1);
  EXPECT_EQ(Text(0), QStringLiteral("B"));
  EXPECT_TRUE(window.ReloadAction()->shortcuts().contains(QKeySequence(QKeySequence::Refresh)));
}

}  // namespace
}  // namespace tesnik
