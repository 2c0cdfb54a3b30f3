#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "patch/executable_check.h"
#include "patch/patcher.h"
#include "tests/game_executable.h"
#include "tests/patch/recording_messages.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// A folder with a 720,000-byte "MZ" program, as a modder's game folder has it.
class PatcherPosixTest : public testing::TempFolder {
 protected:
  PatcherPosixTest() {
    const std::vector<std::uint8_t> game = testing::GameExecutableBytes();
    original.assign(game.begin(), game.end());
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // A table the patch takes: the baselines and bottoms differ.
  static GlyphTable CutTable() {
    GlyphTable table;
    for (int i = 0; i < GlyphTable::kCount; ++i) {
      table.Set(i, {0.5, 0.5, 5, static_cast<std::int16_t>(5 + i % 3), static_cast<std::int16_t>(i % 9 - i % 4)});
    }
    return table;
  }

  fs::path exe;
  std::string original;
  const std::vector<PatchRun> runs{{0x0ACD98, {1, 2, 3, 4}}};
};

// The leftover that once made the patch write the program into the file it names.
TEST_F(PatcherPosixTest, ALeftoverTemporaryLinkIsNeverWrittenThrough) {
  exe = folder_ / "tomb4.exe";
  Write(exe, original);
  Write(folder_ / "other.txt", "other");
  fs::create_symlink("other.txt", folder_ / "tomb4.exe.bak.tmp");
  EXPECT_TRUE(WriteSafely(exe, runs, true));
  EXPECT_EQ(testing::ReadAll(folder_ / "other.txt"), "other");
  EXPECT_TRUE(fs::is_symlink(folder_ / "tomb4.exe.bak.tmp"));
  EXPECT_FALSE(fs::is_symlink(folder_ / "tomb4.exe.bak"));
  EXPECT_EQ(testing::ReadAll(folder_ / "tomb4.exe.bak"), original);
  EXPECT_EQ(Entries(), 4u);
}

TEST_F(PatcherPosixTest, ABackupLinkToNothingRefusesThePatch) {
  exe = folder_ / "tomb4.exe";
  Write(exe, original);
  fs::create_symlink("gone.exe", folder_ / "tomb4.exe.bak");
  try {
    WriteSafely(exe, runs, true);
    ADD_FAILURE() << "patched without a backup";
  } catch (const PatchFailure& failure) {
    EXPECT_EQ(std::string(failure.what()), (folder_ / "tomb4.exe.bak").string() +
                                               " is a link to nothing, not a backup. Move it away, or patch "
                                               "without a backup.");
  }
  EXPECT_EQ(testing::ReadAll(exe), original);
  EXPECT_FALSE(fs::exists(folder_ / "gone.exe"));
}

// A disk that fills during the backup: the error of the write that failed is told, the program
// is untouched and no part of a backup stays. (A file size limit stands in for the full disk.)
TEST_F(PatcherPosixTest, ABackupThatCannotBeWrittenStopsThePatchWithTheWritesError) {
  exe = folder_ / "tomb4.exe";
  Write(exe, original);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  limited.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string reason;
  try {
    WriteSafely(exe, runs, true);
  } catch (const PatchFailure& failure) {
    reason = failure.what();
  }
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(reason, "Cannot write the backup " + (folder_ / "tomb4.exe.bak").string() + ": File too large.");
  EXPECT_EQ(testing::ReadAll(exe), original);
  EXPECT_EQ(Entries(), 1u);
}

// A link is patched as the file it leads to, and the question says so: the backup lies beside
// that file, not beside the link.
TEST_F(PatcherPosixTest, ALinkIsNamedWithItsFileAndThatFileIsPatched) {
  exe = folder_ / "tomb4.exe";
  Write(folder_ / "other.exe", original);
  fs::create_symlink("other.exe", exe);
  RecordingMessages messages;
  PatchCommand command(messages);
  ParameterTexts state;
  ASSERT_TRUE(command.Run(CutTable(), state, folder_ / "tomb4.exe"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Changes are irreversible! Really patch?\r\nPatching " + exe.string() +
                                        ", a link to " + (folder_ / "other.exe").string() +
                                        "\r\nThe file is first copied to " + (folder_ / "other.exe.bak").string() + ".");
  EXPECT_TRUE(fs::is_symlink(exe));
  EXPECT_EQ(testing::ReadAll(folder_ / "other.exe.bak"), original);
  EXPECT_NE(testing::ReadAll(folder_ / "other.exe"), original);
  EXPECT_FALSE(fs::exists(folder_ / "tomb4.exe.bak"));
  EXPECT_EQ(command.PatchedFile(), folder_ / "other.exe");
}

// What is put in the program's place while the question is open is never written, and a pipe
// is never waited on.
TEST_F(PatcherPosixTest, WhatIsSwappedInDuringTheQuestionIsNeverWritten) {
  struct Swap {
    const char* name;
    void (*put)(const fs::path& exe);
    std::string reason;
  };
  const fs::path named = folder_ / "tomb4.exe";
  const Swap swaps[] = {
      {"a link to another program", [](const fs::path& path) {
         fs::remove(path);
         fs::create_symlink("other.exe", path);
       }, named.string() + " is no longer the file that was confirmed; nothing was written."},
      {"a pipe", [](const fs::path& path) {
         fs::remove(path);
         ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
       }, named.string() + " is not a regular file."},
  };
  for (const Swap& swap : swaps) {
    SCOPED_TRACE(swap.name);
    fs::remove(named);
    Write(named, original);
    Write(folder_ / "other.exe", original);
    RecordingMessages messages;
    PatchCommand command(messages);
    ParameterTexts state;
    messages.onShow = [&](const ShownMessage& shown) {
      if (shown.title == "Confirm file modifying") swap.put(named);
    };
    EXPECT_FALSE(command.Run(CutTable(), state, folder_ / "tomb4.exe"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, PatchingErrorText(swap.reason));
    EXPECT_EQ(testing::ReadAll(folder_ / "other.exe"), original);
    EXPECT_FALSE(fs::exists(folder_ / "tomb4.exe.bak"));
    EXPECT_FALSE(fs::exists(folder_ / "other.exe.bak"));
  }
}

}  // namespace
}  // namespace tesnik
