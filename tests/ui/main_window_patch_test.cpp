// The Patch button: what the user is asked and told. The patch itself has its own tests.
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

constexpr const char* kConfirm = "Changes are irreversible! Really patch?";

struct PatchCase {
  const char* name;
  bool executableThere;
  bool baselinesDiffer;  // a fresh table has nothing to rank and fails the patch
  MessageAnswer answer;
  std::vector<std::string> titles;  // of the messages shown, in order
  const char* firstText;
  bool written;
};

class MainWindowPatch : public MainWindowFixture, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(MainWindowPatch, MessagesInOrder) {
  const PatchCase& c = GetParam();
  QTemporaryDir folder;
  state.GameDirectory = folder.path().toLocal8Bit().toStdString();
  const std::filesystem::path exe = std::filesystem::path(state.GameDirectory) / "tomb4.exe";
  if (c.executableThere) std::ofstream(exe, std::ios::binary) << "MZ";
  if (c.baselinesDiffer) {
    table.At(0).baseline = 2;
    table.At(1).height = 5;
  }
  platform.Answers.push_back(c.answer);

  form.PatchClicked();

  std::vector<std::string> titles;
  for (const auto& shown : platform.Messages) titles.push_back(shown.title);
  EXPECT_EQ(titles, c.titles);
  ASSERT_FALSE(platform.Messages.empty());
  EXPECT_EQ(platform.Messages[0].text, c.firstText);
  if (c.executableThere) {
    EXPECT_EQ(std::filesystem::file_size(exe) > 2, c.written);
  }
}

INSTANTIATE_TEST_SUITE_P(
    PatchClicked, MainWindowPatch,
    ::testing::Values(
        PatchCase{"MissingExecutable", false, true, MessageAnswer::Ok, {"Tesnik"},
                  "Tomb4.exe not found! Can't patch emptiness!", false},
        PatchCase{"Cancelled", true, true, MessageAnswer::Cancel, {"Confirm file modifying"},
                  kConfirm, false},
        PatchCase{"Confirmed", true, true, MessageAnswer::Ok, {"Confirm file modifying"},
                  kConfirm, true},
        PatchCase{"ConfirmedOnAFreshTable", true, false, MessageAnswer::Ok,
                  {"Confirm file modifying", "Patching error"}, kConfirm, false}),
    [](const ::testing::TestParamInfo<PatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tesnik
