// View > Game strings: a language file the test writes, listed by number with its text as
// typed and each string's problems, the counts above the list, the filter, a click, and the
// list following an edit of the table at once.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "game/language_file.h"
#include "game/string_check.h"
#include "tests/game/game_test_fonts.h"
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
    table.Set(kA, Record(8, 6, -6, 0, 0));
    table.Set(kB, Record(8, 6, -6, 16, 0));
    state.Resolution1 = "256";
    state.Resolution2 = "256";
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

  QTemporaryDir folder;
  GlyphTable table;
  EditorState state;
  EditDocument document{state, table, QImage()};
  GameStringsWindow window{document, state};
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

}  // namespace
}  // namespace tesnik
