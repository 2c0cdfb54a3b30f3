// The .fnt reader on entries that only POSIX makes here: a pipe, a link loop, a dangling link.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "slice/bmfont_file.h"
#include "tests/slice/bmfont_text.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

using BmFontFileEntries = test::FntFolder;

std::string RefusalOf(const fs::path& path) {
  try {
    ReadBmFontFile(path);
  } catch (const BmFontError& error) {
    return error.what();
  }
  return "read";
}

// A reader that opened the pipe would wait for a writer for ever; here a writer comes, so an
// opened pipe is read to its end, and the refusal shows that it was never opened.
TEST_F(BmFontFileEntries, APipeIsRefusedWithoutBeingOpened) {
  const fs::path pipe = folder_ / "font.fnt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string font = test::TextFnt({{65, 1, 1, 5, 5, 0, 2, 6}}, 1, 26);
  std::thread writer([&] {
    const int out = ::open(pipe.c_str(), O_WRONLY);  // waits for a reader
    if (out < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(out, font.data(), font.size());
    ::close(out);
  });
  const std::string refusal = RefusalOf(pipe);
  // The writer's reader, when the import was not one: it ends the writer's wait.
  const int in = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  if (in >= 0) ::close(in);
  EXPECT_EQ(refusal, "The font file font.fnt cannot be opened. It is not a regular file: a pipe, a device or a socket.");
}

TEST_F(BmFontFileEntries, LinksThatLeadNowhereAreRefusedWithTheirReason) {
  fs::create_symlink("loop_b.fnt", folder_ / "loop_a.fnt");
  fs::create_symlink("loop_a.fnt", folder_ / "loop_b.fnt");
  fs::create_symlink("gone.fnt", folder_ / "dangling.fnt");
  EXPECT_EQ(RefusalOf(folder_ / "loop_a.fnt"), "The font file loop_a.fnt cannot be opened. Its links lead round in a loop.");
  EXPECT_EQ(RefusalOf(folder_ / "dangling.fnt"),
            "The font file dangling.fnt cannot be opened. It is a link to a file that does not exist.");
  EXPECT_EQ(NotAFileReason(folder_ / "loop_a.fnt"), "Its links lead round in a loop.");
}

}  // namespace
}  // namespace tesnik
