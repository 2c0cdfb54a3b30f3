// Every file the commands write must survive a power cut once they report success: the new
// content reaches the disk before it takes the target's name, and the folder holding the new
// name after. fsync and rename are stood in for here, in this program alone, to see the order.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/font_page.h"
#include "picture/picture_codec.h"
#include "patch/patcher.h"
#include "preset/preset_file.h"
#include "tests/game_executable.h"
#include "tests/cli/run_command_line.h"
#include "tests/temp_folder.h"

namespace {

bool recording = false;
std::vector<std::string> events;

std::string DescriptorPath(int descriptor) {
  char target[4096];
  const ssize_t length =
      readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

extern "C" int fsync(int descriptor) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  if (recording) events.push_back("fsync " + DescriptorPath(descriptor));
  return real(descriptor);
}

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  const int result = real(from, to);
  if (recording && result == 0) {
    events.push_back("rename " + std::filesystem::weakly_canonical(from).string() + " " +
                     std::filesystem::weakly_canonical(to).string());
  }
  return result;
}

namespace tesnik {
namespace {

namespace fs = std::filesystem;

class DurableWritesTest : public testing::TempFolder {
 protected:
  // Runs the command and checks each rename it made: the file was flushed before, the folder
  // after; returns the events.
  std::vector<std::string> RunDurably(std::vector<std::string> arguments) {
    std::ostringstream out, err;
    events.clear();
    recording = true;
    const int code = RunTesnik(arguments, out, err);
    recording = false;
    EXPECT_EQ(code, kExitSuccess) << arguments[0] << ": " << err.str();
    const std::string folder = fs::canonical(folder_).string();
    int renames = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
      std::istringstream words(events[i]);
      std::string kind, from, to;
      words >> kind >> from >> to;
      if (kind != "rename") continue;
      ++renames;
      bool flushedBefore = false, folderAfter = false;
      for (std::size_t j = 0; j < i; ++j) flushedBefore = flushedBefore || events[j] == "fsync " + from;
      for (std::size_t j = i + 1; j < events.size(); ++j) folderAfter = folderAfter || events[j] == "fsync " + folder;
      EXPECT_TRUE(flushedBefore) << arguments[0] << ": " << to << " took a name before it reached the disk";
      EXPECT_TRUE(folderAfter) << arguments[0] << ": the folder of " << to << " was not flushed";
    }
    EXPECT_GT(renames, 0) << arguments[0] << " wrote no file of its own";
    return events;
  }

  std::string In(const char* name) const { return (folder_ / name).string(); }
};

TEST_F(DurableWritesTest, EveryCommandFlushesItsFilesAndTheirFolder) {
  const Bytes program = testing::GameExecutableBytes();
  testing::WriteBytes(folder_ / "tomb4.exe", program);
  PresetContents preset;
  GlyphTable& table = preset.table;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    table.Set(i, {((i % 16) * 16 + 2) / 255.0, (i / 16) * 36 / 255.0, static_cast<std::int16_t>(6 + i % 7), 12,
                  static_cast<std::int16_t>(-3 + i % 9)});
  }
  WritePresetFile(folder_ / "font.tps", PresetLines(preset));
  testing::WriteBytes(folder_ / "sheet.png", EncodePng(Picture{4, 4, std::vector<std::uint32_t>(16, 0xFF336699u), false}));

  // The patch writes the program in place, after its backup: both reach the disk.
  const std::vector<std::string> patched = RunDurably({"patch", In("font.tps"), "--exe", In("tomb4.exe")});
  const std::string programPath = fs::canonical(folder_ / "tomb4.exe").string();
  EXPECT_NE(std::find(patched.begin(), patched.end(), "fsync " + programPath), patched.end())
      << "the patched program was not flushed to the disk";
  RunDurably({"import", In("tomb4.exe"), In("read.tps")});
  RunDurably({"font-pc", In("sheet.png"), In("font.pc")});
  RunDurably({"font-pc", In("sheet.png"), In("font.pc")});  // with its backup
  RunDurably({"font-picture", In("font.pc"), In("page.png")});
}

}  // namespace
}  // namespace tesnik
