/*
 * Runs the font-pc and font-picture commands end to end in a temporary folder and checks their
 * exit codes, their messages and the files they leave. Before each test the fixture writes a 128 x
 * 128 PNG sheet. Run hands the arguments to RunTesnik with the fixture's out and err, and the
 * tests read results back with ReadFontPageFile, ReadPictureFile or testing::ReadBytes. The cases
 * cover the transparency options, the single .bak of a replaced output, byte-exact round trips
 * between font.pc and PNG, failures that write nothing, outputs refused by name or by content, and
 * usage errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "game/font_page.h"
#include "game/picture_file.h"
#include "picture/picture_codec.h"
#include "tests/cli/run_command_line.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// The top byte is alpha: a transparent ground is expected as kGround & 0x00FFFFFFu, the same
// colour with its alpha cleared.
constexpr std::uint32_t kGround = 0xFF336699u;
constexpr std::uint32_t kInk = 0xFFFFFFFFu;

// An opaque 128 x 128 sheet on a ground colour, with one black and one white square.
Picture Sheet() {
  // The black square covers x 10..19 and the white one x 30..39, both on y 10..19. The tests
  // sample (15, 15) and (35, 15) inside them and (0, 0) on the ground.
  Picture sheet{128, 128, std::vector<std::uint32_t>(128 * 128, kGround), false};
  for (int y = 10; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) sheet.pixels[static_cast<std::size_t>(y * 128 + x)] = 0xFF000000u;
    for (int x = 30; x < 40; ++x) sheet.pixels[static_cast<std::size_t>(y * 128 + x)] = kInk;
  }
  return sheet;
}

class FontPageCommandsTest : public testing::TempFolder {
 protected:
  FontPageCommandsTest() { testing::WriteBytes(folder_ / "sheet.png", EncodePng(Sheet())); }

  int Run(std::vector<std::string> arguments) { return RunTesnik(std::move(arguments), out, err); }

  std::string In(const char* name) const { return (folder_ / name).string(); }

  // The font page's pixel at the page position of the sheet's pixel (x, y), nearest scaling.
  std::uint32_t PageAt(const Picture& page, int x, int y) const {
    // The sheet is 128 wide and the page 256, so each sheet pixel becomes a 2 x 2 block whose
    // top-left pixel is at row 2y, column 2x. For (15, 15) the index is 2*15*256 + 2*15 = 7710.
    return page.pixels[static_cast<std::size_t>(2 * y * 256 + 2 * x)];
  }

  std::ostringstream out, err;
};

TEST_F(FontPageCommandsTest, FontPcWritesTheChosenTransparency) {
  // With no option the ground turns transparent and black stays opaque. --ground opaque keeps the
  // ground's alpha, --black-transparent turns black into 0x00000000, and the two options combine.
  // White ink is unchanged in every case.
  const struct {
    std::vector<std::string> options;
    std::uint32_t ground, black;
  } cases[] = {
      {{}, kGround & 0x00FFFFFFu, 0xFF000000u},
      {{"--ground", "opaque"}, kGround, 0xFF000000u},
      {{"--ground", "opaque", "--black-transparent"}, kGround, 0x00000000u},
      {{"--black-transparent"}, kGround & 0x00FFFFFFu, 0x00000000u},
  };
  for (const auto& c : cases) {
    // Nearest scaling copies each sample without blending, so the exact colours can be compared.
    std::vector<std::string> arguments{"font-pc", In("sheet.png"), In("font.pc"), "--scale", "nearest"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run(arguments), kExitSuccess) << err.str();
    const Picture page = ReadFontPageFile(folder_ / "font.pc");
    EXPECT_EQ(PageAt(page, 0, 0), c.ground);
    EXPECT_EQ(PageAt(page, 15, 15), c.black);
    EXPECT_EQ(PageAt(page, 35, 15), kInk);
    EXPECT_NE(out.str().find("scaled to 256 x 256 (nearest)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("font.pc saved!"), std::string::npos);
    EXPECT_EQ(err.str(), "");
  }
}

TEST_F(FontPageCommandsTest, FontPcKeepsTheFirstFontPcOnceAndAPictureWithAlphaAsItIs) {
  // The 0x44 fill marks the first font.pc, so the .bak can be told apart from whatever a later run
  // writes.
  const Bytes old(kFontPageBytes, 0x44);
  testing::WriteBytes(folder_ / "font.pc", old);
  // A picture decoded from a font page carries its own alpha. The written bytes must equal
  // EncodeFontPage(page) despite --black-transparent, and the output says why.
  Picture page = DecodeFontPage(Bytes(kFontPageBytes, 0x80));
  WritePngFile(folder_ / "page.png", page);

  ASSERT_EQ(Run({"font-pc", In("page.png"), In("font.pc"), "--black-transparent"}), kExitSuccess) << err.str();
  EXPECT_EQ(testing::ReadBytes(folder_ / "font.pc"), EncodeFontPage(page));
  EXPECT_EQ(testing::ReadBytes(folder_ / "font.pc.bak"), old);
  EXPECT_NE(out.str().find("The original is kept in"), std::string::npos);
  EXPECT_NE(out.str().find("alpha channel of its own"), std::string::npos);

  // A second replacement keeps the first backup: font.pc.bak still holds the 0x44 bytes, and no
  // backup is announced.
  ASSERT_EQ(Run({"font-pc", In("sheet.png"), In("font.pc")}), kExitSuccess);
  EXPECT_EQ(testing::ReadBytes(folder_ / "font.pc.bak"), old);
  EXPECT_EQ(out.str().find("The original is kept in"), std::string::npos);
}

TEST_F(FontPageCommandsTest, AFontPcInAndOutGivesTheSameBytes) {
  Bytes original(kFontPageBytes);
  // i * 31 % 251 puts a varied byte at each position, so any byte shifted or changed by the round
  // trip shows; for example, i = 10 gives 310 % 251 = 59.
  for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<std::uint8_t>(i * 31 % 251);
  testing::WriteBytes(folder_ / "font.pc", original);
  ASSERT_EQ(Run({"font-picture", In("font.pc"), In("font.png")}), kExitSuccess) << err.str();
  ASSERT_EQ(Run({"font-pc", In("font.png"), In("again.pc")}), kExitSuccess) << err.str();
  EXPECT_EQ(testing::ReadBytes(folder_ / "again.pc"), original);
  // font-pc also takes a font.pc as its input and writes it back byte for byte.
  ASSERT_EQ(Run({"font-pc", In("font.pc"), In("copy.pc")}), kExitSuccess) << err.str();
  EXPECT_EQ(testing::ReadBytes(folder_ / "copy.pc"), original);
}

TEST_F(FontPageCommandsTest, FailuresExitOneAndWriteNothing) {
  // 1000 bytes falls short of the 262,144 a font page needs, text.png lacks the PNG signature, and
  // folder.pc is a folder, so it cannot be replaced.
  testing::WriteBytes(folder_ / "short.pc", Bytes(1000, 0));
  testing::WriteBytes(folder_ / "text.png", Bytes{'h', 'e', 'l', 'l', 'o'});
  fs::create_directory(folder_ / "folder.pc");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"font-picture", In("short.pc"), In("out.png")},
       "Picture is not valid!\nnot a font picture: 1,000 bytes, 262,144 expected\n"},
      {{"font-pc", In("short.pc"), In("out.pc")},
       "Picture is not valid!\nnot a font picture: 1,000 bytes, 262,144 expected\n"},
      {{"font-pc", In("text.png"), In("out.pc")}, "Picture is not valid!\n"},
      {{"font-pc", In("missing.bmp"), In("out.pc")}, "Picture is not valid!\n"},
      {{"font-pc", In("sheet.png"), In("folder.pc")}, "Error saving file! Make sure that you have access rights.\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.arguments), kExitFailure) << c.arguments[1];
    // Only the start of err is compared; whatever follows the expected message is not checked.
    EXPECT_EQ(err.str().substr(0, c.message.size()), c.message);
  }
  EXPECT_FALSE(fs::exists(folder_ / "out.png"));
  EXPECT_FALSE(fs::exists(folder_ / "out.pc"));
  EXPECT_TRUE(fs::is_directory(folder_ / "folder.pc"));
  // The 4 entries are sheet.png, short.pc, text.png and folder.pc, so no failing case left an
  // output, a backup or any other file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 4);
}

// Neither command writes over the game's program or its backup, whatever is forced; over a
// file of another kind (the arguments swapped, a text) only with --force.
TEST_F(FontPageCommandsTest, OutputsNeverReplaceTheProgramAndOtherKindsOnlyWhenForced) {
  Bytes program(4096, 0x90);
  program[0] = 'M';
  program[1] = 'Z';
  const Bytes text{'n', 'o', 't', 'e', 's'};
  const Bytes sheet = testing::ReadBytes(folder_ / "sheet.png");
  testing::WriteBytes(folder_ / "font.pc", Bytes(kFontPageBytes, 0x44));
  // tomb4.exe holds "broken", so it is refused by its name alone, not by its content.
  testing::WriteBytes(folder_ / "tomb4.exe", Bytes{'b', 'r', 'o', 'k', 'e', 'n'});
  // The backup's name in capitals is refused all the same, so matching that name does not depend
  // on case.
  testing::WriteBytes(folder_ / "TOMB4.EXE.BAK", program);
  testing::WriteBytes(folder_ / "tool.exe", program);
  // A program of exactly a font.pc's size is a program all the same.
  Bytes sizedLikeAFontPc(kFontPageBytes, 0x90);
  sizedLikeAFontPc[0] = 'M';
  sizedLikeAFontPc[1] = 'Z';
  testing::WriteBytes(folder_ / "game.dat", sizedLikeAFontPc);
  testing::WriteBytes(folder_ / "notes.png", text);
  const std::string saveError = "Error saving file! Make sure that you have access rights.\n";
  const std::string never = ": it is never replaced.\n";
  const std::string notForced = "\nNot done: give --force to replace it.\n";
  const struct {
    std::vector<std::string> arguments;
    std::string message;  // empty: written, as it is forced
  } cases[] = {
      {{"font-pc", In("sheet.png"), In("tomb4.exe"), "--force"}, In("tomb4.exe") + " is the game's program or its backup" + never},
      {{"font-pc", In("sheet.png"), In("TOMB4.EXE.BAK"), "--force"},
       In("TOMB4.EXE.BAK") + " is the game's program or its backup" + never},
      {{"font-pc", In("sheet.png"), In("tool.exe"), "--force"},
       In("tool.exe") + " is a Windows program (it starts with \"MZ\")" + never},
      {{"font-pc", In("sheet.png"), In("game.dat")},
       In("game.dat") + " is a Windows program (it starts with \"MZ\")" + never},

      {{"font-picture", In("font.pc"), In("tomb4.exe.png"), "--force"}, ""},
      {{"font-pc", In("font.pc"), In("sheet.png")}, In("sheet.png") + " is not a font.pc (a font.pc is 262,144 bytes)." + notForced},
      {{"font-picture", In("font.pc"), In("notes.png")},
       In("notes.png") + " is not a PNG picture (it does not start with the PNG signature)." + notForced},
      {{"font-picture", In("font.pc"), In("notes.png"), "--force"}, ""},
  };
  // The program, its backup and any file starting with "MZ" are refused whether forced or not.
  // tomb4.exe.png only resembles the program's name and is written. A PNG where a font.pc is
  // expected, or a text where a PNG is expected, is refused unless --force is given.
  for (const auto& c : cases) {
    const int code = Run(c.arguments);
    if (c.message.empty()) {
      EXPECT_EQ(code, kExitSuccess) << c.arguments[2] << err.str();
      continue;
    }
    EXPECT_EQ(code, kExitFailure) << c.arguments[2];
    // err must hold the save error followed by the reason, and nothing else.
    EXPECT_EQ(err.str(), saveError + c.message);
  }
  EXPECT_EQ(testing::ReadBytes(folder_ / "tomb4.exe"), (Bytes{'b', 'r', 'o', 'k', 'e', 'n'}));
  EXPECT_EQ(testing::ReadBytes(folder_ / "TOMB4.EXE.BAK"), program);
  EXPECT_EQ(testing::ReadBytes(folder_ / "tool.exe"), program);
  EXPECT_EQ(testing::ReadBytes(folder_ / "game.dat"), sizedLikeAFontPc);
  EXPECT_EQ(testing::ReadBytes(folder_ / "sheet.png"), sheet);
  EXPECT_EQ(testing::ReadBytes(folder_ / "notes.png.bak"), text) << "a forced replacement keeps the old file";
  // No backup of the program was made: compared by the names the folder holds, since Windows
  // takes tomb4.exe.bak for the TOMB4.EXE.BAK that is there.
  for (const fs::path& file : Files()) EXPECT_NE(file.filename(), "tomb4.exe.bak");

  // Forcing a font.pc over a PNG keeps the PNG's old bytes in sheet.png.bak.
  ASSERT_EQ(Run({"font-pc", In("font.pc"), In("sheet.png"), "--force"}), kExitSuccess) << err.str();
  EXPECT_EQ(testing::ReadBytes(folder_ / "sheet.png.bak"), sheet);
}

// The program's and the backup's names are never given to a new font.pc (the patch would
// later take it for the backup), nor, on Windows, a name that Windows resolves to them.
TEST_F(FontPageCommandsTest, TheProgramsNamesAreNeverWritten) {
  const fs::path game = folder_ / "game";
  // tomb4.exe sits in a folder of its own, so tomb4.exe.bak beside it is exactly the backup's
  // name.
  fs::create_directories(game);
  testing::WriteBytes(game / "tomb4.exe", Bytes{'b', 'r', 'o', 'k', 'e', 'n'});
  struct Case {
    std::string name;
    std::string reason;
  };
  // tomb4.exe.bak does not exist yet, and it is still refused: it is the name the backup would
  // take.
  std::vector<Case> cases = {{"tomb4.exe.bak", " is the name of the game's program or its backup: it is never written.\n"}};
#ifdef _WIN32
  // Windows drops a trailing dot or space from a name, so these two names open tomb4.exe itself.
  for (const char* resolved : {"tomb4.exe.", "tomb4.exe "}) {
    cases.push_back({resolved, " is the game's program or its backup: it is never replaced.\n"});
  }
#endif
  for (const Case& c : cases) {
    const std::string target = (game / c.name).string();
    EXPECT_EQ(Run({"font-pc", In("sheet.png"), target, "--force"}), kExitFailure) << c.name;
    EXPECT_EQ(err.str(), "Error saving file! Make sure that you have access rights.\n" + target + c.reason);
  }
  EXPECT_EQ(testing::ReadBytes(game / "tomb4.exe"), (Bytes{'b', 'r', 'o', 'k', 'e', 'n'}));
  // Only tomb4.exe is left in the folder: none of the refused names was created.
  EXPECT_EQ(std::distance(fs::directory_iterator(game), fs::directory_iterator()), 1);
}

// An existing PNG is replaced as a font.pc is: kept once as .bak, and said so.
TEST_F(FontPageCommandsTest, FontPictureKeepsTheFirstPngOnce) {
  const Bytes sheet = testing::ReadBytes(folder_ / "sheet.png");
  testing::WriteBytes(folder_ / "font.pc", Bytes(kFontPageBytes, 0x44));
  ASSERT_EQ(Run({"font-picture", In("font.pc"), In("sheet.png")}), kExitSuccess) << err.str();
  EXPECT_NE(out.str().find("The original is kept in " + In("sheet.png.bak") + ".\n"), std::string::npos) << out.str();
  EXPECT_EQ(testing::ReadBytes(folder_ / "sheet.png.bak"), sheet);
  // The written PNG holds the pixels of the 0x44 font page.
  EXPECT_EQ(ReadPictureFile(folder_ / "sheet.png").pixels, DecodeFontPage(Bytes(kFontPageBytes, 0x44)).pixels);
  ASSERT_EQ(Run({"font-picture", In("font.pc"), In("sheet.png")}), kExitSuccess) << err.str();
  EXPECT_EQ(testing::ReadBytes(folder_ / "sheet.png.bak"), sheet);
  EXPECT_EQ(out.str().find("The original is kept in"), std::string::npos);
}

TEST_F(FontPageCommandsTest, UsageErrorsExitTwo) {
  // A missing output, an unknown --ground or --scale value, the unknown option --black, a missing
  // output for font-picture and a .bmp output each exit with kExitUsage and write to err.
  const std::vector<std::vector<std::string>> cases{
      {"font-pc", In("sheet.png")},
      {"font-pc", In("sheet.png"), In("font.pc"), "--ground", "green"},
      {"font-pc", In("sheet.png"), In("font.pc"), "--scale", "cubic"},
      {"font-pc", In("sheet.png"), In("font.pc"), "--black"},
      {"font-picture", In("font.pc")},
      {"font-picture", In("font.pc"), In("font.bmp")},
  };
  for (const auto& arguments : cases) {
    EXPECT_EQ(Run(arguments), kExitUsage) << arguments.back();
    EXPECT_NE(err.str(), "");
  }
  // An empty name is said to be empty, not taken for a link that cannot be followed.
  EXPECT_EQ(Run({"font-pc", In("sheet.png"), ""}), kExitUsage);
  // The same message is given for an empty output of font-pc and for an empty input of
  // font-picture.
  EXPECT_EQ(err.str(), "FONT_PC: the name is empty.\n");
  EXPECT_EQ(Run({"font-picture", "", In("font.png")}), kExitUsage);
  EXPECT_EQ(err.str(), "FONT_PC: the name is empty.\n");
  // No usage error left an output behind.
  EXPECT_FALSE(fs::exists(folder_ / "font.png"));
  EXPECT_FALSE(fs::exists(folder_ / "font.pc"));
  EXPECT_FALSE(fs::exists(folder_ / "font.bmp"));
}

TEST_F(FontPageCommandsTest, PictureCutShortIsRefusedWithTheReason) {
  Bytes png = testing::ReadBytes(folder_ / "sheet.png");
  // Keeping half of the PNG's bytes cuts it inside its IDAT chunk, as the expected message says.
  png.resize(png.size() / 2);
  testing::WriteBytes(folder_ / "half.png", png);
  EXPECT_EQ(Run({"font-pc", In("half.png"), In("out.pc")}), kExitFailure);
  // rfind from position 0 checks only that err starts with this text; the byte offset that follows
  // is not fixed.
  EXPECT_EQ(err.str().rfind("Picture is not valid!\nThe PNG ends early: its IDAT chunk at byte ", 0), 0u) << err.str();
  EXPECT_FALSE(fs::exists(folder_ / "out.pc"));
}

}  // namespace
}  // namespace tesnik
