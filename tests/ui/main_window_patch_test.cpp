// The Patch button: what the user is asked and told. The patch itself has its own tests.
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game_executable.h"
#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

constexpr std::uintmax_t kExecutableSize = 720000;

// The confirmation's question, then the file patched and its backup by their full paths.
std::string Confirmation(const std::string& exe) {
  return "Changes are irreversible! Really patch?\r\nPatching " + exe + "\r\nThe file is first copied to " + exe +
         ".bak.";
}

struct PatchCase {
  const char* name;
  bool executableThere;
  bool baselinesDiffer;  // a fresh table has nothing to rank and fails the patch
  MessageAnswer answer;
  std::vector<std::string> titles;  // of the messages shown, in order
  const char* firstText;  // null: the confirmation
  bool written;
};

class MainWindowPatch : public MainWindowFixture, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(MainWindowPatch, MessagesInOrder) {
  const PatchCase& c = GetParam();
  QTemporaryDir folder;
  StartIn(testing::NativePath(folder.path().toLocal8Bit().toStdString()));
  const std::filesystem::path exe = std::filesystem::path(logic.Memory().GameDirectory) / "tomb4.exe";
  if (c.executableThere) {
    testing::WriteGameExecutable(exe, kExecutableSize);
  }
  if (c.baselinesDiffer) {
    EditEntry(0, [&](GlyphEntry& entry) { entry.baseline = 2; });
    EditEntry(1, [&](GlyphEntry& entry) { entry.height = 5; });
  }
  platform.Answers.push_back(c.answer);

  logic.PatchClicked();
  // Without a game the chooser of File > Game executable... opens after the message.
  ASSERT_EQ(platform.OpenRequests.size(), c.executableThere ? 0u : 1u);
  if (!c.executableThere) EXPECT_EQ(platform.OpenRequests[0].title, "Game executable");

  std::vector<std::string> titles;
  for (const auto& shown : platform.Messages) titles.push_back(shown.title);
  EXPECT_EQ(titles, c.titles);
  ASSERT_FALSE(platform.Messages.empty());
  EXPECT_EQ(platform.Messages[0].text, c.firstText != nullptr ? c.firstText : Confirmation(exe.string()));
  if (c.executableThere) {
    std::ifstream in(exe, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), kExecutableSize);
    const std::vector<std::uint8_t> game = testing::GameExecutableBytes(kExecutableSize);
    EXPECT_EQ(bytes != std::string(game.begin(), game.end()), c.written);
    EXPECT_EQ(std::filesystem::exists(exe.string() + ".bak"), c.written);
  }
  // Only a good patch shows the notice, and says in the status line what it patched.
  EXPECT_EQ(logic.Controls().notice.Visible, c.written);
  if (c.written) {
    EXPECT_EQ(logic.Controls().notice.Caption, " EXE patched! ");
    EXPECT_EQ(logic.Controls().noticeTicks, 30);
  }
  if (c.written) EXPECT_EQ(logic.Controls().outcome, "Patched " + exe.string() + "; its original is in tomb4.exe.bak");
}

// Patch with no game says so as ever, then the game chosen in the chooser is patched after the
// usual confirmation, and stays the target.
TEST_F(MainWindowFixture, PatchWithoutAGameOffersTheChooserAndPatchesTheChoice) {
  QTemporaryDir folder;
  StartIn(testing::NativePath(folder.path().toLocal8Bit().toStdString()));
  const std::filesystem::path exe = std::filesystem::path(logic.Memory().GameDirectory) / "elsewhere" / "tomb4.exe";
  std::filesystem::create_directories(exe.parent_path());
  testing::WriteGameExecutable(exe, kExecutableSize);
  EditEntry(0, [&](GlyphEntry& entry) { entry.baseline = 2; });
  EditEntry(1, [&](GlyphEntry& entry) { entry.height = 5; });
  platform.OpenChoices.push_back(exe.string());

  logic.PatchClicked();

  ASSERT_EQ(platform.Messages.size(), 2u);
  EXPECT_EQ(platform.Messages[0].text, "Tomb4.exe not found! Can't patch emptiness!");
  EXPECT_EQ(platform.Messages[1].text, Confirmation(exe.string()));
  EXPECT_TRUE(std::filesystem::exists(exe.string() + ".bak"));
  EXPECT_EQ(logic.Controls().outcome, "Patched " + exe.string() + "; its original is in tomb4.exe.bak");
  EXPECT_EQ(logic.GameExecutablePath(), exe);
}

INSTANTIATE_TEST_SUITE_P(
    PatchClicked, MainWindowPatch,
    ::testing::Values(
        PatchCase{"MissingExecutable", false, true, MessageAnswer::Ok, {"Tesnik"},
                  "Tomb4.exe not found! Can't patch emptiness!", false},
        PatchCase{"Cancelled", true, true, MessageAnswer::Cancel, {"Confirm file modifying"},
                  nullptr, false},
        PatchCase{"Confirmed", true, true, MessageAnswer::Ok, {"Confirm file modifying"},
                  nullptr, true},
        PatchCase{"ConfirmedOnAFreshTable", true, false, MessageAnswer::Ok,
                  {"Confirm file modifying", "Patching error"}, nullptr, false}),
    [](const ::testing::TestParamInfo<PatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tesnik
