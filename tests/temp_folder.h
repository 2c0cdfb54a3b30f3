#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace tesnik {

using Bytes = std::vector<std::uint8_t>;

namespace testing {

namespace fs = std::filesystem;

// The whole file, as text and as bytes.
inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder of the test's own under the system's temporary folder, made before the
// fixture's members and removed with all it holds after the test.
class TempFolder : public ::testing::Test {
 protected:
  TempFolder() : folder_(fs::temp_directory_path() / FolderName()) {
    RemoveFolder();
    fs::create_directories(folder_);
  }
  ~TempFolder() override {
    RemoveFolder();
    EXPECT_FALSE(fs::exists(folder_)) << "the test left a file it cannot remove in " << folder_.string();
  }

  std::size_t Entries() const { return Files().size(); }
  std::vector<fs::path> Files() const {
    return {fs::directory_iterator(folder_), fs::directory_iterator()};
  }

  const fs::path folder_;

 private:
  static std::string FolderName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("tesnik_") + test->test_suite_name() + "_" + test->name();
    for (char& c : name) c = c == '/' ? '_' : c;
    return name;
  }
  // Windows removes no read-only file: each is made writable first.
  void RemoveFolder() const {
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_, ignored)) {
      if (!entry.is_symlink(ignored)) fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder_, ignored);
  }
};

}  // namespace testing
}  // namespace tesnik
