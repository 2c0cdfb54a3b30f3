#include "core/native_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tesnik {
namespace {

namespace fs = std::filesystem;

class NativeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "tesnik_native_files";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
};

// 'é' and '§' in the 8-bit code pages of Western Europe: a folder named in a preset or on
// the command line arrives as these bytes and must name the same file on the way back.
TEST_F(NativeFilesTest, LocalTextNamesTheSameFileBothWays) {
  const std::string local = "caf\xE9 \xA7 1";
  const fs::path path = folder_ / PathFromLocal(local);
  std::FILE* file = OpenFile(path, OpenMode::CreateNew);
  ASSERT_NE(file, nullptr) << std::strerror(errno);
  std::fclose(file);
  EXPECT_TRUE(fs::is_regular_file(folder_ / PathFromLocal(local)));
  EXPECT_EQ(LocalFromPath(path.filename()), local);
  EXPECT_EQ(LocalFromPath(PathFromLocal("")), "");
  EXPECT_EQ(LocalFromPath(PathFromLocal("a/b.tps")), "a/b.tps");
}

TEST_F(NativeFilesTest, OpensInBinaryModeAndKeepsEveryByte) {
  const fs::path path = folder_ / "bytes.tps";
  const std::string content("A=1\r\nB=2\n\r\x1A\0end", 16);
  std::FILE* file = OpenFile(path, OpenMode::CreateNew);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), file), content.size());
  std::fclose(file);
  EXPECT_EQ(Bytes(path), content) << "no CR is added before LF and nothing stops at ^Z";

  file = OpenFile(path, OpenMode::Read);
  ASSERT_NE(file, nullptr);
  std::string back(64, '\0');
  back.resize(std::fread(back.data(), 1, back.size(), file));
  std::fclose(file);
  EXPECT_EQ(back, content);

  // Update neither truncates nor creates.
  file = OpenFile(path, OpenMode::Update);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fputc('X', file), 'X');
  std::fclose(file);
  EXPECT_EQ(Bytes(path), "X" + content.substr(1));
  EXPECT_EQ(OpenFile(folder_ / "missing.tps", OpenMode::Update), nullptr);
  EXPECT_FALSE(fs::exists(folder_ / "missing.tps"));
}

TEST_F(NativeFilesTest, CreateNewNeverOpensAnExistingFile) {
  const fs::path path = folder_ / "taken.tps";
  std::ofstream(path) << "kept";
  errno = 0;
  EXPECT_EQ(OpenFile(path, OpenMode::CreateNew), nullptr);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(Bytes(path), "kept");
  EXPECT_EQ(OpenFile(folder_ / "missing" / "a.tps", OpenMode::Read), nullptr);
}

}  // namespace
}  // namespace tesnik
