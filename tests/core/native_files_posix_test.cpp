#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/native_files.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

using NativeFilesPosixTest = testing::TempFolder;

// A link planted under the name never has its target created or written.
TEST_F(NativeFilesPosixTest, AnExclusiveCreateNeverGoesThroughALink) {
  fs::create_symlink("other.txt", folder_ / "dangling.tmp");
  std::ofstream(folder_ / "kept.txt") << "kept";
  fs::create_symlink("kept.txt", folder_ / "link.tmp");
  for (const char* name : {"dangling.tmp", "link.tmp"}) {
    errno = 0;
    EXPECT_EQ(OpenFile(folder_ / name, OpenMode::CreateNew), nullptr) << name;
    EXPECT_EQ(errno, EEXIST) << name;
  }
  EXPECT_FALSE(fs::exists(folder_ / "other.txt"));
  std::ifstream in(folder_ / "kept.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

// Two programs: the lock this one holds refuses a child process at once.
TEST_F(NativeFilesPosixTest, AFileLockIsRefusedToAnotherProcess) {
  const fs::path path = folder_ / "tomb4.exe";
  std::ofstream(path) << "MZ";
  const FileLock held(path);
  ASSERT_EQ(held.State(), FileLock::Result::Locked);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(FileLock(path).State() == FileLock::Result::Busy ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A write that fails is reported with its own error, not a later one.
TEST_F(NativeFilesPosixTest, FlushingAFullDeviceGivesTheWritesError) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  std::fputs("lost", full);
  errno = 0;
  EXPECT_FALSE(FlushToDisk(full));
  EXPECT_EQ(errno, ENOSPC);
  std::fclose(full);
}

}  // namespace
}  // namespace tesnik
