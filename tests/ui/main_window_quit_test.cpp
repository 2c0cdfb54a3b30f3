// Quitting with unsaved work: the question, and what each answer saves.
#include <QFile>
#include <optional>
#include <string>

#include "tests/ui/main_window_fixture.h"
#include "ui/main/nudge.h"

namespace tesnik {
namespace {

constexpr int kA = 32;  // 'A' in the character list

// Adds only a file check. The path is converted with the local 8-bit encoding before QFile is
// asked, so it matches how PathOf paths are turned into QStrings elsewhere in this file.
class MainWindowQuit : public MainWindowFolderFixture {
 protected:
  bool Exists(const std::string& path) const { return QFile::exists(QString::fromLocal8Bit(path.c_str())); }
};

struct QuitCase {
  const char* name;
  bool presetKnown;                  // a preset was saved before the change
  MessageAnswer answer;
  std::optional<std::string> saveAs;  // the Save dialog's choice, when it is asked
  bool quits;
  bool written;                      // the edit reached a preset file
};

class QuitQuestion : public MainWindowQuit, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitQuestion, AnswersDecideWhetherToSaveAndQuit) {
  const QuitCase& c = GetParam();
  const std::string known = PathOf("known.tps");
  if (c.presetKnown) {
    platform.SaveChoices.push_back(known);
    logic.SavePresetClicked();
    ASSERT_TRUE(QFile::remove(QString::fromLocal8Bit(known.c_str())));
  }
  // Nudging the selected character makes the document modified, which is what makes QuitClicked
  // ask the question.
  logic.SetListIndex(kA);
  NudgeSelected(logic.Tools(), NudgeKind::Move, 1, 0);
  platform.Answers.push_back(c.answer);
  if (c.saveAs) platform.SaveChoices.push_back(*c.saveAs == "new" ? PathOf("new.tps") : *c.saveAs);
  const std::size_t dialogs = platform.SaveRequests.size();

  logic.QuitClicked();
  ASSERT_GE(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text, "Save changes to the preset before quitting?");
  EXPECT_EQ(platform.Messages[0].title, "Tesnik");
  EXPECT_EQ(platform.Messages[0].buttons, MessageButtons::SaveDiscardCancel);
  EXPECT_EQ(platform.Messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(logic.Unloaded(), c.quits);
  // Saving in place asks for no file; the first save asks as Save preset... does.
  const bool asked = c.answer == MessageAnswer::Save && !c.presetKnown;
  EXPECT_EQ(platform.SaveRequests.size(), dialogs + (asked ? 1 : 0));
  const std::string target = c.presetKnown ? known : PathOf("new.tps");
  EXPECT_EQ(Exists(target), c.written);
  // A successful save clears the modified mark. Discard, Cancel, a cancelled dialog and a failed
  // write all leave it set.
  EXPECT_EQ(logic.Document().Modified(), !c.written);
}

// SaveFails names a file in a folder that does not exist, so the save fails. The quit is then
// abandoned (quits false) and nothing is written, just as when the dialog is cancelled.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuitQuestion,
    ::testing::Values(
        QuitCase{"SaveInPlace", true, MessageAnswer::Save, std::nullopt, true, true},
        QuitCase{"SaveAsFirstTime", false, MessageAnswer::Save, "new", true, true},
        QuitCase{"SaveDialogCancelled", false, MessageAnswer::Save, std::nullopt, false, false},
        QuitCase{"SaveFails", false, MessageAnswer::Save, "/no/such/folder/x.tps", false, false},
        QuitCase{"Discard", true, MessageAnswer::Discard, std::nullopt, true, false},
        QuitCase{"Cancel", true, MessageAnswer::Cancel, std::nullopt, false, false}));

// The undo returns the document to its clean state, so QuitConfirmed is true without showing any
// message.
TEST_F(MainWindowQuit, QuitAsksNothingWithoutUnsavedChanges) {
  logic.SetListIndex(kA);
  NudgeSelected(logic.Tools(), NudgeKind::Move, 1, 0);
  logic.UndoClicked();  // back at the clean state
  EXPECT_TRUE(logic.QuitConfirmed());
  logic.QuitClicked();
  EXPECT_TRUE(platform.Messages.empty());
  EXPECT_TRUE(logic.Unloaded());
}

// Text typed into a field but not committed still counts as a change. With Cancel queued,
// QuitConfirmed returns false after exactly one question.
TEST_F(MainWindowQuit, TypedTextNotYetCommittedStillCountsAsUnsaved) {
  logic.SetText(ParameterField::Spacing, "0.5");
  platform.Answers.push_back(MessageAnswer::Cancel);
  EXPECT_FALSE(logic.QuitConfirmed());
  EXPECT_EQ(platform.Messages.size(), 1u);
}

}  // namespace
}  // namespace tesnik
