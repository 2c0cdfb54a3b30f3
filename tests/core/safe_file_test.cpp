/*
 * Checks WriteFileSafely and CopyToNewFile in a temporary folder. A write replaces the target,
 * keeps the first version it replaced as a .bak file, and leaves no temporary file behind. A
 * folder in the target's place is refused untouched, and a copy refuses an existing destination.
 */
#include "core/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

using SafeFileTest = testing::TempFolder;

TEST_F(SafeFileTest, WritesANewFileAndReplacesAnOldOneKeepingOneBackup) {
  const fs::path target = folder_ / "font.pc";
  WriteFileSafely(target, "first", {.keepBackup = true});
  EXPECT_EQ(testing::ReadAll(target), "first");
  EXPECT_FALSE(fs::exists(folder_ / "font.pc.bak")) << "nothing was there to keep";
  WriteFileSafely(target, "second", {.keepBackup = true});
  WriteFileSafely(target, "third", {.keepBackup = true});
  EXPECT_EQ(testing::ReadAll(target), "third");
  // The backup is made only while none exists, so the second write saved "first" and the third
  // left it alone.
  EXPECT_EQ(testing::ReadAll(folder_ / "font.pc.bak"), "first") << "the backup is made once and kept";
  EXPECT_EQ(Entries(), 2u) << "no temporary file is left";
}

TEST_F(SafeFileTest, AFolderIsRefusedBeforeAnythingIsWritten) {
  fs::create_directory(folder_ / "font.pc");
  EXPECT_THROW(WriteFileSafely(folder_ / "font.pc", "bytes", {.keepBackup = true}), FileRefused);
  EXPECT_TRUE(fs::is_directory(folder_ / "font.pc"));
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(SafeFileTest, ACopyNeverReplacesAnExistingFileAndLeavesNothingWhenItFails) {
  std::ofstream(folder_ / "tomb4.exe") << "MZ program";
  std::ofstream(folder_ / "tomb4.exe.bak") << "older";
  EXPECT_FALSE(CopyToNewFile(folder_ / "tomb4.exe", folder_ / "tomb4.exe.bak"));
  EXPECT_EQ(testing::ReadAll(folder_ / "tomb4.exe.bak"), "older");
  fs::remove(folder_ / "tomb4.exe.bak");
  EXPECT_TRUE(CopyToNewFile(folder_ / "tomb4.exe", folder_ / "tomb4.exe.bak"));
  EXPECT_EQ(testing::ReadAll(folder_ / "tomb4.exe.bak"), "MZ program");
  // A missing source throws std::system_error and creates no destination, so the folder still
  // holds only the two files.
  EXPECT_THROW(CopyToNewFile(folder_ / "missing.exe", folder_ / "missing.exe.bak"), std::system_error);
  EXPECT_EQ(Entries(), 2u);
}

}  // namespace
}  // namespace tesnik
