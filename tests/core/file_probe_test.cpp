/*
 * Checks that FileExists answers true only for a regular file that can be opened, and false for a
 * missing file, a path through a missing folder, a folder or an empty name.
 */
#include "core/file_probe.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace tesnik {
namespace {

TEST(FileExists, TrueOnlyForAFileThatOpensForReading) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tesnik_file_probe_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "tomb4.exe";
  std::ofstream(file) << "MZ";
  const auto missing = dir / "missing.exe";

  EXPECT_TRUE(FileExists(file.string()));
  EXPECT_FALSE(FileExists(missing.string()));
  EXPECT_FALSE(FileExists((dir / "no" / "tomb4.exe").string()));
  // A folder exists on disk but is not a file, so it must count as false.
  EXPECT_FALSE(FileExists(dir.string()));
  EXPECT_FALSE(FileExists(""));
  // Probing must not create the missing file or folder it was asked about.
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tesnik
