/*
 * Runs the `strings` command on language files built in a temporary folder and compares its
 * report, exit code and error messages against fixed expectations. LanguageFileOf writes the file
 * layout the command reads: six 16-bit little-endian header words, one offset word per string,
 * then the string data. Each test's SetUp writes a preset whose table cuts every entry except one,
 * and a language file with strings split into 3 common, 2 PlayStation and 2 PC strings. Tests then
 * run the command line through RunTesnik, feeding the table either from that preset or from an
 * executable patched with it.
 */
#include "cli/strings_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "preset/preset_file.h"
#include "tests/game_executable.h"
#include "tests/cli/run_command_line.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// Entry index of 'q', since the table's entries count from '!': 'q' - '!' is 80, the number the
// report names.
constexpr int kUncut = 'q' - '!';

// A language file as the game's tools write it: the strings split over the three groups
// (common, PSX, PC), each XOR 0xA5 with a plain zero after it.
std::string LanguageFileOf(const std::vector<std::string>& strings, int common, int psx) {
  // Encoded bytes of every string back to back; each offset is relative to the start of this data,
  // not of the file.
  std::string data;
  std::vector<std::size_t> offsets;
  for (const std::string& string : strings) {
    offsets.push_back(data.size());
    for (const char byte : string) data += static_cast<char>(byte ^ 0xA5);
    data += '\0';
  }
  // The PC group takes whatever strings the first two groups leave; for kStrings split 3 and 2
  // that is 2.
  const int pc = static_cast<int>(strings.size()) - common - psx;
  // Where string `at` starts; the end of the data after the last.
  const auto start = [&](int at) { return at < static_cast<int>(offsets.size()) ? offsets[static_cast<std::size_t>(at)] : data.size(); };
  // Byte length of the common group, which is where its first following string starts; with common
  // 3 this is the offset of string 3.
  const std::size_t commonLength = start(common);
  // The PlayStation group's bytes run from the end of the common group to the first PC string, or
  // to the end of the data when there is none.
  const std::size_t psxLength = start(common + psx) - commonLength;
  std::string file;
  // Writes a value as two bytes, low byte first; only the low 16 bits of the value reach the file.
  const auto word = [&](std::size_t value) {
    file += static_cast<char>(value & 0xFF);
    file += static_cast<char>(value >> 8);
  };
  // Header order: the three group counts, then the three groups' byte lengths, the last being
  // whatever data is left after the first two.
  for (const std::size_t count : {std::size_t(common), std::size_t(psx), std::size_t(pc), commonLength, psxLength,
                                  data.size() - commonLength - psxLength}) {
    word(count);
  }
  // Offset words follow the 12-byte header directly, so string 0's offset sits at bytes 12 and 13
  // of the file.
  for (const std::size_t offset : offsets) word(offset);
  return file + data;
}

// Seven strings: accents, a colour byte, a tab and two lines the table draws well, and one
// string for each problem.
const std::vector<std::string> kStrings = {
    "Caf\x82 au lait, \xA4 and \xA5",          // é, ñ and Ñ (whose XOR with the key is a zero byte)
    "\x03Lara\tCroft",                         // colour 2 and a tab
    "Two\nlines",
    "Wide: " + std::string(50, 'M'),           // 5 x 12 + 8 + 50 x 12 = 668 pixels
    "Byte \xC8 here",                          // 200
    "Uncut q",
    "Fine again",
};

class StringsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name keeps folders apart when tests run side by side as separate processes.
    dir = fs::temp_directory_path() /
          ("tesnik_strings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Every entry cut 10 x 13 (12 x 13 on 640 x 480 in legacy mode) but q.
    GlyphTable table;
    for (int i = 0; i < GlyphTable::kCount; ++i) {
      // Entries lie on a grid of 16 columns: entry 17, for example, sits at column 1 and row 1,
      // giving 16/255 and 20/255.
      if (i != kUncut) table.Set(i, {((i % 16) * 16) / 255.0, (i / 16) * 20 / 255.0, 9, 12, -11});
    }
    ParameterTexts state;
    state.Resolution1 = "240";
    state.Resolution2 = "512";
    PresetContents contents;
    contents.texts = state;
    contents.table = table;
    preset = dir / "font.tps";
    // This preset is what `--preset` hands the command, and what the executable test patches into
    // a game.
    WritePresetFile(preset, PresetLines(contents));
    language = dir / "ENGLISH.DAT";
    // Strings 0 to 2 are common, 3 and 4 PlayStation, 5 and 6 PC, matching the groups the report
    // lists.
    Write(language, LanguageFileOf(kStrings, 3, 2));
  }
  void TearDown() override { fs::remove_all(dir); }

  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Each run empties out and err first, so each check sees only the output of the latest run.
  int Run(std::vector<std::string> arguments) { return RunTesnik(std::move(arguments), out, err); }

  fs::path dir, preset, language;
  std::ostringstream out, err;
};

// Strings 3 and 4 are the file's PlayStation group, which the PC game never draws: listed
// apart and counted nowhere.
const char* const kReport =
    "String 5\n"
    "  uses an entry that is not cut: 80 (q); the game draws whatever the record holds\n"
    "  | Uncut q\n"
    "Strings of the PlayStation group, which the PC game never draws (not counted):\n"
    "String 3 (never drawn by the PC game)\n"
    "  wider than the screen: line 1 is 668 pixels wide, 14 past the left edge and 14 past the right\n"
    "  | Wide: MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\n"
    "String 4 (never drawn by the PC game)\n"
    "  a byte the table cannot draw: 200; the game's text routine (PrintString) draws a record from outside the "
    "table there and moves the rest of the line by its width\n"
    "  | Byte {200} here\n"
    "7 strings checked on 640 x 480, 1 with problems:\n"
    "  wider than the screen: 0\n"
    "  a byte the table cannot draw: 0\n"
    "  an entry that is not cut: 1\n"
    "  a line the game does not measure: 0\n"
    "Entries the strings use, as typed, with how many strings use each:\n"
    "  ,=1 :=1 B=1 C=2 F=1 L=1 M=1 N=1 T=1 U=1 W=1 \\=1 _=1 a=3 c=1 d=2 e=5 f=2 g=1\n"
    "  h=1 i=4 l=2 n=4 o=2 q=1 r=2 s=1 t=4 u=2 w=1 y=1\n"
    "Note: The header counts 7 strings (3 common, 2 PlayStation, 2 PC), but the game reads 358 offsets whatever "
    "the header says: it would read other bytes than these as its strings.\n";

// Only string 5 counts as a problem, since strings 3 and 4 are in the PlayStation group; one
// counted problem is enough for kExitFailure.
TEST_F(StringsCommandTest, PrintsEachStringWithAProblemAndTheCounts) {
  EXPECT_EQ(Run({"strings", language.string(), "--preset", preset.string()}), kExitFailure) << err.str();
  // The accents are entries of their own: the acute of é, the tilde of ñ and Ñ.
  EXPECT_EQ(out.str(), kReport);
  EXPECT_EQ(err.str(), "");
}

// Offsets that alternate 0 and 65,000 make every other string a copy of the same 64,999
// bytes: each is printed cut, with its length, and the report stays small.
TEST_F(StringsCommandTest, AStringLongerThanTheCheckedLengthIsPrintedCut) {
  constexpr int kCount = 200;
  // Header words, low byte first, as LanguageFileOf would write them: 200 common strings, none in
  // the other groups, 0xFDE9 bytes of common data and none after.
  std::string file = {static_cast<char>(kCount), 0, 0, 0, 0, 0, static_cast<char>(0xE9), static_cast<char>(0xFD),
                      0, 0, 0, 0};
  // Even-indexed strings get offset 0 and odd ones the two bytes E8 FD, so the 200 offsets
  // alternate between two starts in the same data.
  for (int i = 0; i < kCount; ++i) file += i % 2 == 0 ? std::string(2, '\0') : std::string("\xE8\xFD", 2);
  // One run of 'i' bytes encoded with the same XOR as LanguageFileOf, ended by a plain zero.
  file += std::string(65000, static_cast<char>('i' ^ 0xA5)) + '\0';
  Write(language, file);
  EXPECT_EQ(Run({"strings", language.string(), "--preset", preset.string()}), kExitFailure);
  const std::string report = out.str();
  // If each long string were printed whole, 100 copies of 64,999 bytes would far exceed this
  // bound.
  EXPECT_LT(report.size(), 100000u) << "100 strings of 256 bytes at most, not 100 of 64,999";
  const std::string first = "String 0\n  wider than the screen: line 1 is";
  // An rfind starting at position 0 only matches at the very start, so this checks the report's
  // first line.
  EXPECT_EQ(report.rfind(first, 0), 0u) << report.substr(0, 300);
  EXPECT_NE(report.find("\n  longer than the 256 bytes checked: 64,999 bytes\n  | " + std::string(256, 'i') + "\n"),
            std::string::npos);
}

TEST_F(StringsCommandTest, ExitsCleanWhenNoStringHasAProblem) {
  // All four strings go in the common group and none of them has a problem, so the run exits with
  // success.
  Write(language, LanguageFileOf({kStrings[0], kStrings[1], kStrings[2], kStrings[6]}, 4, 0));
  EXPECT_EQ(Run({"strings", language.string(), "--preset", preset.string()}), kExitSuccess) << err.str();
  EXPECT_EQ(out.str().rfind("4 strings checked on 640 x 480, 0 with problems:\n", 0), 0u) << out.str();
  // The screen size accepts a capital X between width and height.
  EXPECT_EQ(Run({"strings", language.string(), "--preset", preset.string(), "--screen", "1280X960"}), kExitSuccess);
}

// A patch writes the preset's table into a copy of the game; reading it back with --exe must give
// the very report the preset gives.
TEST_F(StringsCommandTest, ReadsTheTableBackFromAPatchedExecutable) {
  const fs::path exe = dir / "tomb4.exe";
  const std::vector<std::uint8_t> game = testing::GameExecutableBytes();
  const std::string program(game.begin(), game.end());
  Write(exe, program);
  ASSERT_EQ(Run({"patch", preset.string(), "--exe", exe.string(), "--no-backup"}), kExitSuccess) << err.str();
  EXPECT_EQ(Run({"strings", language.string(), "--exe", exe.string()}), kExitFailure) << err.str();
  EXPECT_EQ(out.str(), kReport);

  // A file that is no program leaves stdout empty and reports on stderr that the table could not
  // be read.
  Write(exe, "not a program");
  EXPECT_EQ(Run({"strings", language.string(), "--exe", exe.string()}), kExitFailure);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("Error reading the table from the file!"), std::string::npos) << err.str();
}

TEST_F(StringsCommandTest, AFileNotWhollySoundIsCheckedAsFarAsItIsAndFails) {
  std::string file = LanguageFileOf(kStrings, 7, 0);
  // The last string, "Fine again", takes 11 bytes with its zero, so cutting 5 leaves it
  // unterminated and only 6 strings are checked.
  file.resize(file.size() - 5);  // into the last string
  Write(language, file);
  EXPECT_EQ(Run({"strings", language.string(), "--preset", preset.string()}), kExitFailure);
  EXPECT_NE(out.str().find("6 strings checked"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("ENGLISH.DAT: the header counts"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("but the file holds only"), std::string::npos) << err.str();

  // The message names the file, as every command's messages do.
  file = LanguageFileOf(kStrings, 7, 0);
  // Overwrites the first offset word, string 0's, so it points past the end of the string data.
  file[12] = static_cast<char>(60000 & 0xFF);
  file[13] = static_cast<char>(60000 >> 8);
  Write(dir / "BROKEN.DAT", file);
  err.str("");
  EXPECT_EQ(Run({"strings", (dir / "BROKEN.DAT").string(), "--preset", preset.string()}), kExitFailure);
  EXPECT_NE(err.str().find("BROKEN.DAT: string 0 starts at byte 60000 of the string data"), std::string::npos)
      << err.str();

  // An empty file is shorter than the 12-byte header; a missing file must fail too.
  Write(language, "");
  EXPECT_EQ(Run({"strings", language.string(), "--preset", preset.string()}), kExitFailure);
  EXPECT_NE(err.str().find("fewer than the 12 of its header"), std::string::npos) << err.str();
  EXPECT_EQ(Run({"strings", (dir / "missing.dat").string(), "--preset", preset.string()}), kExitFailure);
}

// Each case gives no table source, two of them, no language file, or a screen size missing a part
// or with a negative one.
TEST_F(StringsCommandTest, RefusesArgumentsItCannotUse) {
  const std::vector<std::vector<std::string>> wrong = {
      {"strings", language.string()},
      {"strings", language.string(), "--preset", preset.string(), "--exe", "tomb4.exe"},
      {"strings", "--preset", preset.string()},
      {"strings", language.string(), "--preset", preset.string(), "--screen", "640"},
      {"strings", language.string(), "--preset", preset.string(), "--screen", "x480"},
      {"strings", language.string(), "--preset", preset.string(), "--screen", "640x-1"},
  };
  for (const std::vector<std::string>& arguments : wrong) {
    // The last argument is streamed with a failure so the failing case can be told apart.
    EXPECT_EQ(Run(arguments), kExitUsage) << arguments.back();
  }
}

}  // namespace
}  // namespace tesnik
