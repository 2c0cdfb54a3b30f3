/*
 * Tests the preset format from both ends. PresetLines turns a PresetContents into twelve setting
 * lines followed by one line per glyph entry. WritePresetFile writes lines, each ended by CR LF,
 * in place of the target, and ReadPresetFile reads the bytes back after checking size and kind.
 * SplitPresetLines cuts content into lines, and ApplyPresetLine applies one line to a
 * PresetContents, throwing ConversionError when it cannot. Load counts applied lines up to the
 * first failure, so each test can show exactly where a load stops. The PresetFolder tests work in
 * a temporary folder and check that nothing else is left in it.
 */
#include "preset/preset_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.h"
#include "tests/preset/preset_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;
using testing::PresetFolder;
using testing::ReadAll;

// Indexes contents.texts by the enum's numeric value and returns a reference, so a test can both
// set a field's text and read it back.
std::string& Text(PresetContents& contents, ParameterField field) {
  return contents.texts[static_cast<std::size_t>(field)];
}

// Lays out content the way the written file does: every line, the last one too, ends with CR LF.
// An empty vector gives "", and {"A", ""} gives "A\r\n\r\n".
std::string Joined(const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  return content;
}

// Applies the lines as the loader does, stopping at the first failure. Returns how many
// lines took effect.
std::size_t Load(const std::vector<std::string>& lines, PresetContents& target) {
  // Lines before the failing one stay applied. With three lines where the second throws, the
  // result is 1 and the target keeps what the first line set.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    try {
      ApplyPresetLine(lines[i], target);
    } catch (const ConversionError&) {
      return i;
    }
  }
  return lines.size();
}

// True only when the one line applied without throwing.
bool LoadLine(const std::string& line, PresetContents& target) {
  return Load({line}, target) == 1;
}

// Positions are given in whole units and stored divided by 255, as the table holds them.
// Entry(100, 255, ...) stores x = 100/255.0, which EntryLine writes back as "100".
GlyphEntry Entry(int x, int y, std::int16_t width, std::int16_t height, std::int16_t baseline) {
  return GlyphEntry{x / 255.0, y / 255.0, width, height, baseline};
}

// --- Writing -------------------------------------------------------------------------------

TEST(EntryLineTest, PadsFieldsAndLeavesLongerTextsWhole) {
  // Position and size fields are padded with zeros to three characters, while the baseline is
  // written unpadded ("0", "-3", "9999").
  const struct {
    int index;
    GlyphEntry entry;
    std::string line;
  } cases[] = {
      {7, GlyphEntry{}, "007=000,000,000,000,0"},
      {105, Entry(100, 255, 12, 20, -3), "105=100,255,012,020,-3"},
      {0, Entry(999, 5, 999, 1, 9999), "000=999,005,999,001,9999"},
      // A one-digit negative is padded in front of its sign; longer texts are never cut.
      {12, Entry(-5, -1, -9, -99, -1234), "012=0-5,0-1,0-9,-99,-1234"},
      {1, Entry(1000, 40, 1000, -100, 0), "001=1000,040,1000,-100,0"},
  };
  // Streaming the expected line makes a failing case name itself.
  for (const auto& c : cases) EXPECT_EQ(EntryLine(c.index, c.entry), c.line) << c.line;
}

TEST(PresetLinesTest, WritesTwelveSettingsThenEveryEntry) {
  PresetContents contents;  // the editor's start
  contents.table.Set(3, Entry(10, 20, 30, 40, -2));
  const std::vector<std::string> lines = PresetLines(contents);
  // 118 lines are the 12 settings plus one line for each entry from 000 to 105, 106 entries in
  // all.
  ASSERT_EQ(lines.size(), 118u);
  const std::vector<std::string> settings(lines.begin(), lines.begin() + 12);
  EXPECT_EQ(settings, (std::vector<std::string>{
                          "Background=", "Resolution1=240", "Resolution2=512", "Ruler1=-500",
                          "Ruler2=-20", "BaselineAbs=0", "Spacing=0.075",
                          "SquashedTextFactor=0.75", "AddPixelsRight=0", "AddPixelsLeft=0",
                          "MagnifierCodz=", "MagnifierCodzColour=0"}));
  // Entries follow the settings in index order, so entry i sits at lines[12 + i]: entry 3 at 15
  // and entry 105 at 117.
  EXPECT_EQ(lines[12], "000=000,000,000,000,0");
  EXPECT_EQ(lines[15], "003=010,020,030,040,-2");
  EXPECT_EQ(lines[117], "105=000,000,000,000,0");
}

// Texts are written exactly as stored: blanks around a value, an empty value and a non-number all
// pass through unchecked. The float rulers come out as short number text, so 0.1f is written as
// 0.1 rather than a long float expansion.
TEST(PresetLinesTest, WritesTextsUncheckedAndNumbersAsNumberText) {
  PresetContents contents;
  contents.backgroundPath = "/fonts/sheet one.bmp";
  Text(contents, ParameterField::Spacing) = " 0.0750 ";
  Text(contents, ParameterField::AddPixelsLeft) = "";
  Text(contents, ParameterField::Resolution1) = "abc;x";
  contents.ruler1Top = 12.5f;
  contents.ruler2Top = 0.1f;
  // The magnifier's axes (1.5) and colour (2) become the last two settings.
  contents.magnifier = {1.5, 2};
  const std::vector<std::string> lines = PresetLines(contents);
  EXPECT_EQ(lines[0], "Background=/fonts/sheet one.bmp");
  EXPECT_EQ(lines[1], "Resolution1=abc;x");
  EXPECT_EQ(lines[3], "Ruler1=12.5");
  EXPECT_EQ(lines[4], "Ruler2=0.1");
  EXPECT_EQ(lines[6], "Spacing= 0.0750 ");
  EXPECT_EQ(lines[9], "AddPixelsLeft=");
  EXPECT_EQ(lines[10], "MagnifierCodz=1.5");
  EXPECT_EQ(lines[11], "MagnifierCodzColour=2");
}

// 40000 lies outside 16 bits, so storing it as entry 50's x makes PresetLines throw for the whole
// preset.
TEST(PresetLinesTest, PositionBeyondSixteenBitsFails) {
  PresetContents contents;
  contents.table.At(50).x = 40000 / 255.0;
  EXPECT_THROW(PresetLines(contents), ConversionError);
}

// The target already holds longer text; an exact byte match shows it is fully replaced with no old
// tail left. The empty middle line still gets its own CR LF.
TEST_F(PresetFolder, WritesEveryLineEndedByCrLfAndReplacesTheTarget) {
  const fs::path target = folder_ / "a.tps";
  std::ofstream(target) << "old content that is longer than the new one";
  WritePresetFile(target, {"A=1", "", "B=2"});
  EXPECT_EQ(ReadAll(target), "A=1\r\n\r\nB=2\r\n");
  EXPECT_EQ(ReadPresetFile(target), "A=1\r\n\r\nB=2\r\n");
  EXPECT_EQ(Files().size(), 1u) << "no temporary file is left behind";
}

// The first target's parent is a regular file and the second's parent is missing, so each write
// must throw runtime_error.
TEST_F(PresetFolder, UnwritableFolderFailsAndCreatesNothing) {
  std::ofstream(folder_ / "plain") << "x";
  // Permission bits do not stop root; a parent that is a file, or missing, stops anyone.
  for (const fs::path& target : {folder_ / "plain" / "a.tps", folder_ / "missing" / "a.tps"}) {
    EXPECT_THROW(WritePresetFile(target, {"A=1"}), std::runtime_error) << target;
  }
  // Afterwards only "plain" remains, still holding "x": neither failed write created a folder or a
  // file.
  EXPECT_EQ(Files().size(), 1u);
  EXPECT_EQ(ReadAll(folder_ / "plain"), "x");
}

// A directory standing at the target path makes the write throw, and the directory survives with
// its contents.
TEST_F(PresetFolder, TargetThatIsAFolderIsNotReplaced) {
  fs::create_directories(folder_ / "dir.tps" / "inside");
  EXPECT_THROW(WritePresetFile(folder_ / "dir.tps", {"A=1"}), std::runtime_error);
  EXPECT_TRUE(fs::is_directory(folder_ / "dir.tps" / "inside"));
  EXPECT_EQ(Files().size(), 1u) << "no temporary file is left behind";
}

// The limit is inclusive. A file of exactly kMaxPresetBytes is read whole, and one byte more is
// refused with a message naming 16 MB. resize_file pads with zero bytes, so size alone decides.
TEST_F(PresetFolder, FileLargerThanSixteenMegabytesIsRefusedBeforeReading) {
  const fs::path target = folder_ / "huge.tps";
  std::ofstream(target) << "Resolution1=600\r\n";
  fs::resize_file(target, kMaxPresetBytes);
  EXPECT_EQ(ReadPresetFile(target).size(), kMaxPresetBytes);
  fs::resize_file(target, kMaxPresetBytes + 1);
  // ADD_FAILURE records a read that should have thrown; an exception of another type escapes the
  // catch and fails the test.
  try {
    ReadPresetFile(target);
    ADD_FAILURE() << "read a file over the limit";
  } catch (const PresetFileRefused& refused) {
    EXPECT_NE(std::string(refused.what()).find("larger than 16 MB"), std::string::npos);
  }
}

// With only read bits set, the write must throw PresetFileRefused with a message naming read-only,
// keep the old text and leave nothing beside it.
TEST_F(PresetFolder, ReadOnlyPresetIsNotReplaced) {
  const fs::path target = folder_ / "locked.tps";
  std::ofstream(target) << "previous";
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    WritePresetFile(target, {"A=1"});
    ADD_FAILURE() << "replaced a read-only file";
  } catch (const PresetFileRefused& refused) {
    EXPECT_NE(std::string(refused.what()).find("read-only"), std::string::npos);
  }
  EXPECT_EQ(ReadAll(target), "previous");
  EXPECT_EQ(Files().size(), 1u);
}

TEST_F(PresetFolder, ReadingAMissingFileFails) {
  // A missing path and a path that is a folder both throw runtime_error on reading.
  EXPECT_THROW(ReadPresetFile(folder_ / "none.tps"), std::runtime_error);
  EXPECT_THROW(ReadPresetFile(folder_), std::runtime_error);
}

// --- Splitting -------------------------------------------------------------------------------

TEST(SplitPresetLinesTest, CrLfLoneCrAndLoneLfEachEndALine) {
  // CR LF counts as one line end, and a lone CR or a lone LF each end a line. A final end adds no
  // empty line. LF then CR is two ends, so "a\n\rb" has an empty line in the middle, and "\r\r\n"
  // is a CR followed by a CR LF, giving two empty lines.
  const struct {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"\r\r\n", {"", ""}},
      {"a\r\n\nb", {"a", "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitPresetLines(c.content), c.lines) << c.content;
}

TEST(SplitPresetLinesTest, PresetWithLfOrMixedLineEndsLoadsLikeCrLf) {
  PresetContents saved;
  Text(saved, ParameterField::Resolution1) = "600";
  saved.table.Set(7, Entry(10, 20, 30, 40, 5));
  saved.ruler2Top = 4;
  const std::vector<std::string> lines = PresetLines(saved);
  std::string lf;
  std::string mixed;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lf += lines[i] + "\n";
    // i % 3 picks LF, then CR LF, then CR, so every kind of line end follows every other.
    mixed += lines[i] + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r\n" : "\r");
  }
  for (const std::string& content : {lf, mixed}) {
    PresetContents loaded;
    // Every one of the 118 lines must apply whichever line ends are used.
    ASSERT_EQ(Load(SplitPresetLines(content), loaded), 118u);
    EXPECT_EQ(Text(loaded, ParameterField::Resolution1), "600");
    EXPECT_EQ(loaded.table.At(7), Entry(10, 20, 30, 40, 5));
    EXPECT_EQ(loaded.ruler2Top, 4);
  }
}

// The fuzzer's seed presets (CR LF, and CR in one) read and write back as they always did.
TEST(SplitPresetLinesTest, FuzzCorpusLoadsAndSavesUnchanged) {
  // Exactly four .tps seed files are expected in the corpus folder; other extensions are skipped.
  int files = 0;
  for (const auto& item : fs::directory_iterator(fs::path(TESNIK_SOURCE_DIR) / "fuzz" / "corpus")) {
    if (item.path().extension() != ".tps") continue;
    ++files;
    const std::string content = ReadPresetFile(item.path());
    // No lone LF in any of them: splitting finds the same lines as at CR LF and CR alone.
    std::vector<std::string> expected;
    std::size_t start = 0;
    // Builds the expected lines by hand: each CR ends a line, and an LF right after it is taken as
    // part of that end. For "a\r\nb\rc": end 1 gives "a" and start 3; end 4 gives "b" and start 5;
    // the tail gives "c".
    for (std::size_t end = content.find('\r'); end != std::string::npos; end = content.find('\r', start)) {
      expected.push_back(content.substr(start, end - start));
      start = end + 1 + (end + 1 < content.size() && content[end + 1] == '\n');
    }
    // Text after the last CR is a final line; a trailing CR adds none.
    if (start < content.size()) expected.push_back(content.substr(start));
    EXPECT_EQ(SplitPresetLines(content), expected) << item.path();

    // What loads saves, and the saved file loads back to the same preset.
    PresetContents loaded;
    // The count is ignored: a seed may stop early, and whatever did load is still saved.
    Load(expected, loaded);
    std::vector<std::string> saved;
    try {
      saved = PresetLines(loaded);
    } catch (const ConversionError&) {
      continue;  // a position too large to save is refused, as it always was
    }
    PresetContents again;
    // The saved lines, joined with CR LF and split again, must load in full and write identical
    // lines, so saving and loading again is stable.
    EXPECT_EQ(Load(SplitPresetLines(Joined(saved)), again), 118u) << item.path();
    EXPECT_EQ(PresetLines(again), saved);
  }
  EXPECT_EQ(files, 4);
}

// --- Applying settings -------------------------------------------------------------------------

TEST(ApplySettingTest, NormalisesParameterTexts) {
  // Keys match regardless of case, and values are trimmed and normalised. Whole-number fields take
  // reals with halves going to the even neighbour (240.5 gives 240, 1.5 gives 2). "&H10" reads as
  // 16. Reals lose trailing zeros, gain a 0 before a leading point, drop text after ';', and show
  // a small exponent as "1E-05".
  const struct {
    std::string line;
    ParameterField field;
    std::string text;
  } cases[] = {
      {"Resolution1=600", ParameterField::Resolution1, "600"},
      {"resolution2= 800 ", ParameterField::Resolution2, "800"},
      {"Resolution1=240.5", ParameterField::Resolution1, "240"},
      {"BaselineAbs=1.5", ParameterField::BaselineAbs, "2"},
      {"AddPixelsRight=-3", ParameterField::AddPixelsRight, "-3"},
      {"ADDPIXELSLEFT=&H10", ParameterField::AddPixelsLeft, "16"},
      {"SPACING=0.1", ParameterField::Spacing, "0.1"},
      {"Spacing=0.0750", ParameterField::Spacing, "0.075"},
      {"Spacing=.5", ParameterField::Spacing, "0.5"},
      {"Spacing=0.1 ; hand-tuned", ParameterField::Spacing, "0.1"},
      {"SquashedTextFactor=1e-5", ParameterField::SquashedTextFactor, "1E-05"},
  };
  // A fresh target for each case keeps one case's result from hiding another's.
  for (const auto& c : cases) {
    PresetContents target;
    ASSERT_TRUE(LoadLine(c.line, target)) << c.line;
    EXPECT_EQ(Text(target, c.field), c.text) << c.line;
  }
}

TEST(ApplySettingTest, RulersAndMagnifierSettings) {
  PresetContents target;
  ASSERT_EQ(Load({"Ruler1=12.5", "ruler2=-21", "Background=/x.bmp"}, target), 3u);
  // Ruler1=12.5 stores 12.
  EXPECT_EQ(target.ruler1Top, 12);
  EXPECT_EQ(target.ruler2Top, -21);
  EXPECT_EQ(target.backgroundPath, "/x.bmp");
  // Every Background line, an empty one too, tells the window to load its picture.
  EXPECT_EQ(ApplyPresetLine("background=", target), PresetLineKind::Background);
  EXPECT_EQ(target.backgroundPath, "");
  // ApplyPresetLine returns what kind of line it applied: a named parameter gives Setting.
  EXPECT_EQ(ApplyPresetLine("Spacing=0.1", target), PresetLineKind::Setting);
  // Key 106 lies past the last entry, yet the line is still classed as Entry and does not throw.
  EXPECT_EQ(ApplyPresetLine("106=001,002,003,004,5", target), PresetLineKind::Entry);

  // An empty AXES value (never set when saved) reads as 0 and then has a value; a fraction
  // that the check box takes (rounded) is kept as written.
  ASSERT_TRUE(LoadLine("MagnifierCodz=", target));
  // axes is optional; an empty value sets it to 0.0.
  EXPECT_EQ(target.magnifier.axes, 0.0);
  // Text after the number is ignored for this key, unlike "Resolution1=12x", which fails.
  ASSERT_TRUE(LoadLine("MagnifierCodz=0.6x", target));
  EXPECT_EQ(target.magnifier.axes, 0.6);
  ASSERT_TRUE(LoadLine("MagnifierCodz=2.4", target));
  EXPECT_EQ(target.magnifier.axes, 2.4);
  // Colour 2 is accepted, while 3 and -1 are refused below.
  ASSERT_TRUE(LoadLine("MagnifierCodzColour=2", target));
  EXPECT_EQ(target.magnifier.colour, 2);
}

// Every line here must throw and leave the target at its defaults.
TEST(ApplySettingTest, BadLinesFailAndChangeNothing) {
  const std::string lines[] = {
      "",                        // blank and skipped lines reach the entry row with an empty key
      "   ",
      "[Entries]",
      "; note",
      "Spacing = 0.1",           // the blank belongs to the key
      "Spacing=",
      "Spacing=abc",
      "AddPixelsLeft=",
      "Resolution1=12x",
      "Resolution1=40000",
      "Ruler1=",
      "MagnifierCodz=3",
      "MagnifierCodz=2.6",       // the check box would take 3
      "MagnifierCodz=-0.6",
      "MagnifierCodzColour=3",
      "MagnifierCodzColour=-1",
      "Bogus=1",
      "abc=001,002,003,004,5",
      "99999=001,002,003,004,5",  // a number key is read as 16 bits even when too long
  };
  for (const std::string& line : lines) {
    PresetContents target;
    // Colour is set to 1 so that a line which wrongly reset the magnifier would show. The expected
    // Spacing "0.075" and AddPixelsLeft "0" are the PresetContents defaults.
    target.magnifier.colour = 1;
    EXPECT_FALSE(LoadLine(line, target)) << line;
    EXPECT_EQ(target.magnifier.colour, 1) << line;
    EXPECT_FALSE(target.magnifier.axes.has_value()) << line;
    EXPECT_EQ(Text(target, ParameterField::Spacing), "0.075") << line;
    EXPECT_EQ(Text(target, ParameterField::AddPixelsLeft), "0") << line;
    EXPECT_EQ(target.table.At(1), GlyphEntry{}) << line;
  }
}

// --- Applying entries --------------------------------------------------------------------------

TEST(ApplyEntryTest, OnlyThreeCharacterKeysFrom000To105AreRead) {
  // All six lines count as applied, because out-of-range keys and keys not three characters long
  // are ignored without failing. Only 000 and 105 change the table, and neither "5" nor "0005"
  // reaches entry 5.
  PresetContents target;
  ASSERT_EQ(Load({"000=001,002,003,004,5", "105=010,020,030,040,-6", "106=9,9,9,9,9",
                  "-01=9,9,9,9,9", "5=009,009,009,009,9", "0005=009,009,009,009,9"},
                 target),
            6u);
  EXPECT_EQ(target.table.At(0), Entry(1, 2, 3, 4, 5));
  EXPECT_EQ(target.table.At(105), Entry(10, 20, 30, 40, -6));
  EXPECT_EQ(target.table.At(5), GlyphEntry{});
}

// With four commas the fields are cut at the commas; otherwise they are read at fixed positions,
// which is why the baseline "-1234" there gives -123. Sizes round halves to the even neighbour:
// 2.5 gives 2, 3.5 gives 4, -0.5 gives 0.
TEST(ApplyEntryTest, ReadsFieldsAtFixedPositionsOrBetweenCommas) {
  const struct {
    std::string value;
    GlyphEntry entry;
  } cases[] = {
      {"010,020,030,040,5", Entry(10, 20, 30, 40, 5)},
      {"010,020,030,040,-123", Entry(10, 20, 30, 40, -123)},
      // Fewer than four commas: the fixed positions, baseline at most 4 characters.
      {"010 020 030 040 -1234", Entry(10, 20, 30, 40, -123)},
      // Texts longer than 3 characters, and padded one-digit negatives, as the writer
      // writes them.
      {"0-5,0-1,1000,-100,-1234", Entry(-5, -1, 1000, -100, -1234)},
      {"1000,040,-99,0-9,12345", Entry(1000, 40, -99, -9, 12345)},
      {"000,000,000,000,0", Entry(0, 0, 0, 0, 0)},
      // Reals are truncated for the position and rounded for the sizes.
      {"1.9,2.9,2.5,3.5,-0.5", Entry(1, 2, 2, 4, 0)},
  };
  for (const auto& c : cases) {
    PresetContents target;
    ASSERT_TRUE(LoadLine("042=" + c.value, target)) << c.value;
    EXPECT_EQ(target.table.At(42), c.entry) << c.value;
  }
}

// Fields apply in the order x, y, width, height, baseline, so a failing field keeps the ones
// before it and leaves later ones untouched. In "0x0" the width fails after x = 10 and y = 20 are
// stored.
TEST(ApplyEntryTest, FailingFieldKeepsTheFieldsBeforeIt) {
  const struct {
    std::string line;
    GlyphEntry entry;
  } cases[] = {
      {"007=010,020,0x0,040,5", {10 / 255.0, 20 / 255.0, 9, 9, 9}},
      {"007=010,020,030,040", {10 / 255.0, 20 / 255.0, 30, 40, 9}},  // baseline missing
      {"007=010,020,030,040,40000", {10 / 255.0, 20 / 255.0, 30, 40, 9}},
      {"007=010;020,030", {10 / 255.0, 9, 9, 9, 9}},  // the comment cut leaves no y
      {"007=1-5,020,030,040,1", {9, 9, 9, 9, 9}},  // only zeros may stand before the sign
      {"007=00-,020,030,040,1", {9, 9, 9, 9, 9}},
  };
  for (const auto& c : cases) {
    PresetContents target;
    // Setting entry 7 to all 9s first tells stored fields apart from untouched ones.
    target.table.Set(7, GlyphEntry{9, 9, 9, 9, 9});
    EXPECT_FALSE(LoadLine(c.line, target)) << c.line;
    EXPECT_EQ(target.table.At(7), c.entry) << c.line;
  }
}

// --- Round trips -------------------------------------------------------------------------------

TEST(PresetRoundTripTest, EverythingTheWriterWritesComesBack) {
  // The texts sit at the 16-bit limits, -32768 and 32767, and include the exponent form, so every
  // edge the writer can emit is read back.
  PresetContents saved;
  Text(saved, ParameterField::Resolution1) = "600";
  Text(saved, ParameterField::Resolution2) = "-32768";
  Text(saved, ParameterField::BaselineAbs) = "-4";
  Text(saved, ParameterField::Spacing) = "0.0625";
  Text(saved, ParameterField::SquashedTextFactor) = "1E-05";
  Text(saved, ParameterField::AddPixelsRight) = "32767";
  Text(saved, ParameterField::AddPixelsLeft) = "-1";
  saved.magnifier.axes = 1;
  saved.magnifier.colour = 2;
  const GlyphEntry entries[] = {
      Entry(0, 0, 0, 0, 0),          Entry(255, 255, 256, 256, 127),
      Entry(-1, -9, 1, 2, -1),       Entry(-10, -99, -5, -100, -1234),
      Entry(1000, 32767, 999, 4, 9999), Entry(-32768, 7, 32767, -32768, -32768),
      Entry(100, 200, 12, 20, 32767),
  };
  // The seven patterns repeat across all kCount slots (i % 7), covering padded negatives,
  // four-digit fields and 16-bit extremes.
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    saved.table.Set(i, entries[i % std::size(entries)]);
  }
  const float ruler1 = 17, ruler2 = -3;
  saved.ruler1Top = ruler1;
  saved.ruler2Top = ruler2;

  PresetContents loaded;
  const std::vector<std::string> lines =
      SplitPresetLines(Joined(PresetLines(saved)));
  ASSERT_EQ(Load(lines, loaded), 118u);
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    // A mismatch is reported together with the line that entry was written as.
    EXPECT_EQ(loaded.table.At(i), saved.table.At(i)) << EntryLine(i, saved.table.At(i));
  }
  for (auto field : {ParameterField::Resolution1, ParameterField::Resolution2,
                     ParameterField::BaselineAbs, ParameterField::Spacing,
                     ParameterField::SquashedTextFactor, ParameterField::AddPixelsRight,
                     ParameterField::AddPixelsLeft}) {
    EXPECT_EQ(Text(loaded, field), Text(saved, field));
  }
  EXPECT_EQ(loaded.ruler1Top, ruler1);
  EXPECT_EQ(loaded.ruler2Top, ruler2);
  EXPECT_EQ(loaded.magnifier.axes, 1.0);
  EXPECT_EQ(loaded.magnifier.colour, 2);
  // Full equality also covers fields not compared one by one above.
  EXPECT_EQ(loaded, saved);
}

// Loading saved defaults over a target holding other values must reset each of them: the
// background, the magnifier (axes from an empty value to 0.0, colour to 0) and entry 9.
TEST_F(PresetFolder, SavedDefaultsLoadBackThroughAFile) {
  PresetContents saved;
  const fs::path file = folder_ / "defaults.tps";
  WritePresetFile(file, PresetLines(saved));

  PresetContents loaded;
  loaded.backgroundPath = "/old.bmp";
  loaded.magnifier.colour = 1;
  loaded.table.Set(9, Entry(1, 1, 1, 1, 1));
  ASSERT_EQ(Load(SplitPresetLines(ReadPresetFile(file)), loaded), 118u);
  EXPECT_EQ(loaded.backgroundPath, "");
  EXPECT_EQ(loaded.magnifier.axes, 0.0);
  EXPECT_EQ(loaded.magnifier.colour, 0);
  EXPECT_EQ(loaded.table.At(9), GlyphEntry{});
  EXPECT_EQ(loaded.ruler1Top, -500);
}

// The writer passes AddPixelsLeft= unchecked, but the loader refuses an empty value. Loading
// therefore stops at index 9, after Background through AddPixelsRight have applied, and the
// magnifier and entry lines never take effect.
TEST(PresetRoundTripTest, EmptyAddPixelsLeftStopsTheLoadAfterNineSettings) {
  PresetContents saved;
  Text(saved, ParameterField::AddPixelsLeft) = "";
  Text(saved, ParameterField::AddPixelsRight) = "7";
  saved.table.Set(0, Entry(1, 2, 3, 4, 5));
  saved.ruler2Top = 4;
  PresetContents loaded;
  EXPECT_EQ(Load(PresetLines(saved), loaded), 9u);
  EXPECT_EQ(Text(loaded, ParameterField::AddPixelsRight), "7");
  EXPECT_EQ(loaded.ruler2Top, 4);
  EXPECT_EQ(loaded.table.At(0), GlyphEntry{});
}

}  // namespace
}  // namespace tesnik
