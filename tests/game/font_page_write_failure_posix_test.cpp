#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/font_page.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// Files of this process may grow to `limit` bytes at most while it lives, so a write fails
// for real (EFBIG) whoever runs the test, root included.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = SIG_DFL;
};

class FontPageWriteFailureTest : public testing::TempFolder {
 protected:
  void SetUp() override {
    testing::TempFolder::SetUp();
    testing::WriteBytes(target, original);
  }

  const fs::path target = folder_ / "font.pc";
  const Bytes original = Bytes(kFontPageBytes, 0x33);
  const Picture page{kFontPageSide, kFontPageSide, std::vector<std::uint32_t>(kFontPageSide * kFontPageSide, 0xFF0000FFu),
                     true};
};

TEST_F(FontPageWriteFailureTest, AFailedWriteLeavesTheOldFontPcAsItWas) {
  std::ofstream(folder_ / "font.pc.bak", std::ios::binary) << "an older backup";
  {
    const FileSizeLimit limit(100000);
    EXPECT_THROW(WriteFontPageFile(target, page), std::runtime_error);
  }
  EXPECT_EQ(testing::ReadBytes(target), original);
  EXPECT_EQ(Entries(), 2u);  // the temporary file is gone
}

TEST_F(FontPageWriteFailureTest, AFailedBackupWritesNothing) {
  {
    const FileSizeLimit limit(100000);
    EXPECT_THROW(WriteFontPageFile(target, page), std::runtime_error);
  }
  EXPECT_EQ(testing::ReadBytes(target), original);
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
}  // namespace tesnik
