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
    // A folder of each test's own: CTest runs the tests as processes side by side.
    folder_ = fs::temp_directory_path() /
              (std::string("tesnik_native_files_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

// 'é' and '§' in the 8-bit code pages of Western Europe, as older tools wrote them into a
// preset, and in UTF-8: each names a file, and the text made from its path names it again (on
// POSIX the same bytes; on Windows UTF-8).
TEST_F(NativeFilesTest, LocalTextNamesTheSameFileBothWays) {
  for (const std::string local : {"caf\xE9 \xA7 1", "caf\xC3\xA9 \xC2\xA7 2"}) {
    const fs::path path = folder_ / PathFromLocal(local);
    std::FILE* file = OpenFile(path, OpenMode::CreateNew);
    ASSERT_NE(file, nullptr) << std::strerror(errno);
    std::fclose(file);
    EXPECT_TRUE(fs::is_regular_file(folder_ / PathFromLocal(local)));
    EXPECT_EQ(PathFromLocal(LocalFromPath(path.filename())), path.filename());
#ifdef _WIN32
    EXPECT_EQ(path.filename().wstring().substr(0, 4), L"caf\u00e9");
#else
    EXPECT_EQ(LocalFromPath(path.filename()), local);
#endif
  }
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

// Every temporary file has a name of its own: a leftover of an earlier run, whatever it is,
// neither blocks it nor is written.
TEST_F(NativeFilesTest, UniqueFilesAreNewAndNeverTakeALeftoversName) {
  const fs::path target = folder_ / "tomb4.exe.bak";
  std::ofstream(folder_ / "tomb4.exe.bak.tmp") << "leftover";
  fs::path first, second;
  std::FILE* a = CreateUniqueFile(target, first);
  std::FILE* b = CreateUniqueFile(target, second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::fputs("a", a);
  std::fclose(a);
  std::fclose(b);
  EXPECT_NE(first, second);
  for (const fs::path& made : {first, second}) {
    EXPECT_EQ(made.parent_path(), folder_);
    EXPECT_EQ(made.filename().string().rfind("tomb4.exe.bak.", 0), 0u) << made;
    EXPECT_EQ(made.extension(), ".tmp");
  }
  EXPECT_EQ(Bytes(first), "a");
  EXPECT_EQ(Bytes(folder_ / "tomb4.exe.bak.tmp"), "leftover");
  EXPECT_FALSE(fs::exists(target));
  fs::path none;
  EXPECT_EQ(CreateUniqueFile(folder_ / "missing" / "x", none), nullptr);
  EXPECT_TRUE(none.empty());
}

TEST_F(NativeFilesTest, FlushingToDiskKeepsTheBytes) {
  const fs::path path = folder_ / "flushed";
  std::FILE* file = OpenFile(path, OpenMode::CreateNew);
  ASSERT_NE(file, nullptr);
  std::fputs("on disk", file);
  EXPECT_TRUE(FlushToDisk(file));
  EXPECT_EQ(Bytes(path), "on disk");
  std::fclose(file);
}

// The lock of a patch, taken twice through two handles of one file: the second is refused at
// once, and free again when the first is gone. Reads and writes are not stopped by it.
TEST_F(NativeFilesTest, AFileLockIsRefusedToASecondHandleUntilReleased) {
  const fs::path path = folder_ / "tomb4.exe";
  std::ofstream(path) << "MZ";
  {
    const FileLock first(path);
    ASSERT_EQ(first.State(), FileLock::Result::Locked);
    const FileLock second(path);
    EXPECT_EQ(second.State(), FileLock::Result::Busy);
    std::FILE* file = OpenFile(path, OpenMode::Update);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fputc('Z', file), 'Z');
    EXPECT_EQ(std::fclose(file), 0);
  }
  const FileLock again(path);
  EXPECT_EQ(again.State(), FileLock::Result::Locked);
  EXPECT_EQ(Bytes(path), "ZZ");
  EXPECT_EQ(FileLock(folder_ / "missing").State(), FileLock::Result::Failed);
}

TEST_F(NativeFilesTest, SameFileKnowsAHardLinkFromACopy) {
  std::ofstream(folder_ / "tomb4.exe") << "MZ";
  fs::create_hard_link(folder_ / "tomb4.exe", folder_ / "tomb4.exe.bak");
  fs::copy_file(folder_ / "tomb4.exe", folder_ / "copy.exe");
  EXPECT_TRUE(SameFile(folder_ / "tomb4.exe", folder_ / "tomb4.exe.bak"));
  EXPECT_TRUE(SameFile(folder_ / "tomb4.exe", folder_ / "." / "tomb4.exe"));
  EXPECT_FALSE(SameFile(folder_ / "tomb4.exe", folder_ / "copy.exe"));
  EXPECT_FALSE(SameFile(folder_ / "tomb4.exe", folder_ / "missing.exe"));
}

// A refusal for lack of rights says how to get on; any other failure adds nothing. On Windows
// the advice names the protected folder games often sit in.
TEST(RightsAdvice, FollowsOnlyARefusalForLackOfRights) {
  for (const int error : {EACCES, EPERM}) {
    const std::string advice = RightsAdvice(error);
    EXPECT_NE(advice.find("copy the game to a folder of your own"), std::string::npos) << error;
#ifdef _WIN32
    EXPECT_NE(advice.find("run Tesnik as administrator"), std::string::npos);
#endif
  }
  for (const int error : {0, ENOENT, EIO, ENOSPC}) EXPECT_EQ(RightsAdvice(error), "") << error;
}

// A path shown in a message has the platform's separators, however it was put together: a
// folder given with '/' (as Qt and the command line may give it) and a name joined to it.
TEST(DisplayPath, ShowsThePlatformsSeparators) {
  const struct {
    fs::path path;
    const char* shown;
  } cases[] = {
#ifdef _WIN32
      {fs::path("C:/temp/x") / "tomb4.exe", "C:\\temp\\x\\tomb4.exe"},
      {fs::path("C:\\games\\tr4/font.pc"), "C:\\games\\tr4\\font.pc"},
      {fs::path(u8"C:/caf\u00e9") / "a.tps", "C:\\caf\xC3\xA9\\a.tps"},
#else
      {fs::path("/tmp/x") / "tomb4.exe", "/tmp/x/tomb4.exe"},
      {fs::path("/games/a\\b.tps"), "/games/a\\b.tps"},  // a backslash is part of a POSIX name
#endif
      {fs::path("tomb4.exe"), "tomb4.exe"},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayPath(c.path), c.shown);
}

}  // namespace
}  // namespace tesnik
