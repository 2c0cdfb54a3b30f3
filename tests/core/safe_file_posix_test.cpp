#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/safe_file.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

using SafeFilePosixTest = testing::TempFolder;

// A pipe, and a link to a device, stay what they are: nothing is written into or over them.
TEST_F(SafeFilePosixTest, APipeOrADeviceIsRefusedAndStaysAsItIs) {
  ASSERT_EQ(mkfifo((folder_ / "o.tps").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", folder_ / "null.tps");
  for (const char* name : {"o.tps", "null.tps"}) {
    EXPECT_THROW(WriteFileSafely(folder_ / name, "bytes", {.keepBackup = true}), FileRefused) << name;
  }
  EXPECT_TRUE(fs::is_fifo(folder_ / "o.tps"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "null.tps"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

// A link is written through: the file it names is replaced and the link stays; a link planted
// under the old temporary name is neither followed nor changed.
TEST_F(SafeFilePosixTest, ALinkIsWrittenThroughAndAPlantedTemporaryLinkIsLeftAlone) {
  std::ofstream(folder_ / "real.tps") << "old";
  std::ofstream(folder_ / "other.txt") << "other";
  fs::create_symlink("real.tps", folder_ / "link.tps");
  fs::create_symlink("other.txt", folder_ / "real.tps.tmp");
  WriteFileSafely(folder_ / "link.tps", "new");
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.tps"));
  EXPECT_EQ(testing::ReadAll(folder_ / "real.tps"), "new");
  EXPECT_EQ(testing::ReadAll(folder_ / "other.txt"), "other");
  EXPECT_TRUE(fs::is_symlink(folder_ / "real.tps.tmp"));
}

// A link to nothing creates no file where it points: it is refused and stays as it is.
TEST_F(SafeFilePosixTest, ADanglingLinkIsRefusedAndCreatesNothing) {
  fs::create_symlink("missing/elsewhere.png", folder_ / "sheet.png");
  fs::create_symlink("gone.tps", folder_ / "link.tps");
  for (const char* name : {"sheet.png", "link.tps"}) {
    EXPECT_THROW(WriteFileSafely(folder_ / name, "bytes", {.keepBackup = true}), FileRefused) << name;
    EXPECT_TRUE(fs::is_symlink(folder_ / name)) << name;
  }
  EXPECT_FALSE(fs::exists(folder_ / "gone.tps"));
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace tesnik
