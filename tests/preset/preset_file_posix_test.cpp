// Saving and reading presets where only POSIX can set the scene: a file size limit that
// stops a write halfway, a named pipe, a symbolic link any user may make. Built on POSIX only.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "preset/preset_file.h"
#include "tests/preset/preset_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;
using testing::PresetFolder;
using testing::ReadAll;

TEST_F(PresetFolder, FailedWriteKeepsThePreviousFile) {
  const fs::path target = folder_ / "keep.tps";
  std::ofstream(target) << "previous";
  // A file size limit makes the write itself fail halfway, as a full disk would.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  const std::vector<std::string> lines = PresetLines(PresetContents{});
  bool failed = false;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  try {
    WritePresetFile(target, lines);
  } catch (const std::runtime_error&) {
    failed = true;
  }
  // Restored before anything is reported, so that no report is cut by the limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_TRUE(failed);
  EXPECT_EQ(ReadAll(target), "previous");
  EXPECT_EQ(Files().size(), 1u);
}

TEST_F(PresetFolder, PipeIsRefusedWithoutOpeningIt) {
  const fs::path pipe = folder_ / "pipe.tps";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_THROW(ReadPresetFile(pipe), PresetFileRefused);  // opening it would block
}

TEST_F(PresetFolder, SavingThroughASymbolicLinkWritesItsTarget) {
  fs::create_directories(folder_ / "real");
  const fs::path target = folder_ / "real" / "target.tps";
  std::ofstream(target) << "previous";
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  const fs::path link = folder_ / "link.tps";
  fs::create_symlink(fs::path("real") / "target.tps", link);

  WritePresetFile(link, {"A=1"});
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(ReadAll(target), "A=1\r\n");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Files().size(), 2u) << "no temporary file is left beside the link";
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "real"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tesnik
