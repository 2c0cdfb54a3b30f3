#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "patch/executable_check.h"
#include "patch/patcher.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// A folder with a 720,000-byte "MZ" program, as a modder's game folder has it.
class PatcherPosixTest : public testing::TempFolder {
 protected:
  PatcherPosixTest() {
    original.assign(720000, 'x');
    original[0] = 'M';
    original[1] = 'Z';
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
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

}  // namespace
}  // namespace tesnik
