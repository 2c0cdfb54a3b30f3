/*
 * Runs the font-pc and font-picture commands on symbolic links inside a temporary folder. Each
 * test builds its links, calls Run, which passes the arguments to RunTesnik with the fixture's out
 * and err, and then checks the exit code, the message and the files left behind. A link given as
 * output is judged and backed up by the file it names. A loop of links is reported as a loop,
 * whether it is the input or the output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "game/font_page.h"
#include "picture/picture_codec.h"
#include "tests/cli/run_command_line.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

class FontPageLinksTest : public testing::TempFolder {
 protected:
  FontPageLinksTest() {
    // A 4 x 4 opaque PNG, written before each test: only an input for font-pc, and what it draws
    // is never looked at.
    testing::WriteBytes(folder_ / "sheet.png", EncodePng(Picture{4, 4, std::vector<std::uint32_t>(16, 0xFF336699u), false}));
  }
  int Run(std::vector<std::string> arguments) { return RunTesnik(std::move(arguments), out, err); }
  std::string In(const char* name) const { return (folder_ / name).string(); }

  std::ostringstream out, err;
};

// Through a link the file it names is replaced, so that is the file looked at, and the backup
// named is the one written beside it.
TEST_F(FontPageLinksTest, ALinkIsJudgedAndBackedUpByTheFileItNames) {
  // 4096 bytes that start with "MZ": the output check takes this for a Windows program, so even
  // --force must not write through program.pc.
  Bytes program(4096, 0);
  program[0] = 'M';
  program[1] = 'Z';
  testing::WriteBytes(folder_ / "game.bin", program);
  fs::create_symlink("game.bin", folder_ / "program.pc");
  EXPECT_EQ(Run({"font-pc", In("sheet.png"), In("program.pc"), "--force"}), kExitFailure);
  EXPECT_NE(err.str().find("is a Windows program"), std::string::npos) << err.str();
  // Nothing reached game.bin through the link.
  EXPECT_EQ(testing::ReadBytes(folder_ / "game.bin"), program);

  testing::WriteBytes(folder_ / "real.pc", Bytes(kFontPageBytes, 0x44));
  fs::create_symlink("real.pc", folder_ / "link.pc");
  ASSERT_EQ(Run({"font-pc", In("sheet.png"), In("link.pc")}), kExitSuccess) << err.str();
  // The message gives the backup in the resolved folder, so the expected path resolves folder_ as
  // well: beside real.pc, not beside link.pc.
  const fs::path backup = fs::canonical(folder_) / "real.pc.bak";
  EXPECT_NE(out.str().find("The original is kept in " + backup.string() + ".\n"), std::string::npos) << out.str();
  EXPECT_EQ(testing::ReadBytes(backup), Bytes(kFontPageBytes, 0x44));
  EXPECT_FALSE(fs::exists(folder_ / "link.pc.bak"));
}

// A loop of links is no missing file: the reason is the loop, on either side.
TEST_F(FontPageLinksTest, ALinkLoopIsSaidToBeOne) {
  fs::create_symlink("loop_b.pc", folder_ / "loop_a.pc");
  fs::create_symlink("loop_a.pc", folder_ / "loop_b.pc");
  // The platform's own wording of the loop error, so the check holds whatever text the library
  // gives it.
  const std::string loop = std::make_error_code(std::errc::too_many_symbolic_link_levels).message();
  // The loop as the output of font-pc, then as the input of font-pc and of font-picture.
  for (const auto& arguments : {std::vector<std::string>{"font-pc", In("sheet.png"), In("loop_a.pc")},
                                std::vector<std::string>{"font-pc", In("loop_a.pc"), In("out.pc")},
                                std::vector<std::string>{"font-picture", In("loop_a.pc"), In("out.png")}}) {
    EXPECT_EQ(Run(arguments), kExitFailure) << arguments[1];
    EXPECT_NE(err.str().find(loop), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("No such file"), std::string::npos) << err.str();
  }
  // The loop is left in place and no output was created.
  EXPECT_TRUE(fs::is_symlink(folder_ / "loop_a.pc"));
  EXPECT_FALSE(fs::exists(folder_ / "out.pc"));
}

}  // namespace
}  // namespace tesnik
