/*
 * Helpers for tests that use files. ReadAll and WriteAll move whole binary files to and from byte
 * vectors, and TempFolderTest gives each test a folder in the system temp directory named after
 * the running test. The constructor removes any folder of that name before creating it again, and
 * the destructor removes it and fails the test if removal reports an error.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tesnik {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reading runs to the end of the file; a file that cannot be opened yields no bytes.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
  // trunc replaces any old contents, and write failures are not reported.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of the test's own, made before the fixture's members and removed with all it holds
// after the test.
class TempFolderTest : public ::testing::Test {
 protected:
  TempFolderTest()
      : dir(std::filesystem::temp_directory_path() /
            ("tesnik_game_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~TempFolderTest() override {
    // The error_code overload keeps the destructor from throwing and lets the failure be reported
    // instead.
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    EXPECT_FALSE(error) << "the test left a file it cannot remove in " << dir.string();
  }

  std::size_t FilesInFolder() const {
    // Counts only the folder's direct entries, not the contents of any subfolders.
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
  }

  // Set once in the base constructor, so the path exists before the members of a derived fixture
  // are built.
  const std::filesystem::path dir;
};

}  // namespace tesnik
