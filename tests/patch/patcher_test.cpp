/*
 * Tests the patcher: BuildPatch turns a glyph table and parameter texts into offset-and-bytes
 * writes, PatchRuns joins them into runs, and WritePatch and WriteSafely put them into the
 * executable. PatchCommand wraps all of this with checks on the file, a confirmation, a one-time
 * backup and error boxes. Its messages go to a recorder that returns queued answers and can run a
 * hook while a box is open, so a test can change the file during the confirmation. The OpenFile
 * hook swaps in a file that fails or corrupts chosen writes. Expected files are rebuilt byte by
 * byte, separately from the patcher, by ExpectedFile.
 */
#include "patch/patcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/native_files.h"
#include "core/number_text.h"
#include "patch/executable_check.h"
#include "tests/game_executable.h"
#include "tests/patch/recording_messages.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// Size of the executable each test starts with. It is larger than the smallest file that takes the
// patch, so the size checks and the cut-short case have room to act.
constexpr std::size_t kFileSize = 720000;
// Offset of the first 16-byte glyph record. Record i starts at kRecords + 16 * i; for example,
// record 2 starts at 0x0ACDB8.
constexpr std::uint32_t kRecords = 0x0ACD98;

using Header = std::vector<std::pair<std::uint32_t, Bytes>>;

// Shown when the target executable does not exist. In that case no confirmation is asked.
const ShownMessage kNotFound{"Tomb4.exe not found! Can't patch emptiness!", "Tesnik",
                             MessageButtons::Ok, MessageIcon::None};
// The confirmation names the file it patches and its backup by their full paths.
ShownMessage Confirm(const fs::path& exe) {
  // Lines are joined with \r\n, so this text must match the patcher's message exactly, separators
  // included.
  return {"Changes are irreversible! Really patch?\r\nPatching " + exe.string() +
              "\r\nThe file is first copied to " + exe.string() + ".bak.",
          "Confirm file modifying", MessageButtons::OkCancel, MessageIcon::None};
}
// The variant shown when a backup file already exists. It replaces the normal confirmation on
// every run after the first backup.
ShownMessage ConfirmKeepingBackup(const fs::path& exe) {
  return {"Changes are irreversible! Really patch?\r\nPatching " + exe.string() + "\r\n" + exe.string() +
              ".bak already holds a backup; it is kept as it is.",
          "Confirm file modifying", MessageButtons::OkCancel, MessageIcon::None};
}

// The patch's error box with its reason line.
ShownMessage PatchingError(const std::string& reason) {
  // The fixed text comes first and the case-specific reason follows on its own line, so each test
  // passes only the reason.
  return {"Errors when modifying .exe!\r\nMake sure you have access rights and all parameters are "
          "correct.\r\n" + reason,
          "Patching error", MessageButtons::Ok, MessageIcon::Critical};
}

// The header of the default fields: resolutions 240 x 512, spacing 0.075, factor 0.75.
const Header kLegacyHeader = {
    {0x0A7360, {0x00, 0x00, 0xE0, 0x43}}, {0x0A73A8, {0x00, 0x00, 0x60, 0x43}},
    {0x0A727C, {0x00, 0x00, 0x00, 0x3B}}, {0x0A7280, {0x89, 0x88, 0x88, 0x3B}},
    {0x062FA6, Bytes(8, 0x90)},
    {0x062A80, {0x7C, 0x72, 0x4A, 0x00}}, {0x0630E7, {0x7C, 0x72, 0x4A, 0x00}},
    {0x063104, {0x7C, 0x72, 0x4A, 0x00}}, {0x06315F, {0x7C, 0x72, 0x4A, 0x00}},
    {0x063180, {0x7C, 0x72, 0x4A, 0x00}}, {0x062A5B, {0x80, 0x72, 0x4A, 0x00}},
    {0x062AA3, {0x80, 0x72, 0x4A, 0x00}},
    {0x0A728C, {0x00, 0x00, 0x70, 0x43}}, {0x0A7290, {0x00, 0x00, 0x00, 0x44}},
    {0x0A7278, {0x9A, 0x99, 0x99, 0x3D}}, {0x0A7294, {0x00, 0x00, 0x40, 0x3F}},
};

// Resolutions 600 (height) x 800 (width): 1/800 and 1/600 live at 0x062FA6 and 0x062FAA.
const Header kCustomHeader = {
    {0x0A7360, {0x00, 0x00, 0xE0, 0x43}}, {0x0A73A8, {0x00, 0x00, 0x60, 0x43}},
    {0x062FA6, {0x0A, 0xD7, 0xA3, 0x3A}}, {0x062FAA, {0x0E, 0x74, 0xDA, 0x3A}},
    {0x062A80, {0xA6, 0x2F, 0x46, 0x00}}, {0x0630E7, {0xA6, 0x2F, 0x46, 0x00}},
    {0x063104, {0xA6, 0x2F, 0x46, 0x00}}, {0x06315F, {0xA6, 0x2F, 0x46, 0x00}},
    {0x063180, {0xA6, 0x2F, 0x46, 0x00}}, {0x062A5B, {0xAA, 0x2F, 0x46, 0x00}},
    {0x062AA3, {0xAA, 0x2F, 0x46, 0x00}},
    {0x0A728C, {0x00, 0x00, 0x16, 0x44}}, {0x0A7290, {0x00, 0x00, 0x48, 0x44}},
    {0x0A7278, {0x9A, 0x99, 0x99, 0x3D}}, {0x0A7294, {0x00, 0x00, 0x40, 0x3F}},
};

// A stand-in for the game: "MZ", a pattern, and the game's own constants and table.
Bytes KnownBytes() { return testing::GameExecutableBytes(kFileSize); }

// A font sheet of 16 columns: baselines run from -13 to 3 (rank step 2) and bottoms from
// 10 to 38 (rank step 2); the first column sits at the left edge.
GlyphTable RealisticTable() {
  // The values vary with i modulo 17 and 29, so the table has spread-out baselines and bottoms and
  // nonzero rank steps. For example, i = 0 gives baseline -13, bottom 10, height 23 and width 6.
  GlyphTable table;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    // Baselines span -13 to 3 and bottoms span 10 to 38. ExpectedRecord hard-codes the minimums
    // -13 and 10.
    const int baseline = -13 + i % 17;
    const int bottom = 10 + i % 29;
    table.Set(i, {(i % 16) * 16 / 255.0, (i / 16) * 36 / 255.0, static_cast<std::int16_t>(6 + i % 7),
                  static_cast<std::int16_t>(bottom - baseline), static_cast<std::int16_t>(baseline)});
  }
  return table;
}

// Overwrites bytes in place and never grows the vector. The caller must make sure at + more.size()
// fits.
void Put(Bytes& bytes, std::size_t at, const Bytes& more) {
  std::copy(more.begin(), more.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Returns the float's IEEE bit pattern in little-endian order, the byte order the records and
// header use.
Bytes Single(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// A record of the realistic table (minimum baseline -13, minimum bottom 10, both steps 2).
Bytes ExpectedRecord(const GlyphEntry& e, int right, int left, int move) {
  // The x coordinate moves left by one 1/255 step for each added left pixel, rounded to 6 places.
  // For example, x = 100/255 with left 1 gives 0.392157 - 0.003922 = 0.388235.
  const double x = RoundTo(e.x - left * 0.003921568, 6);
  // When the shifted left edge falls below zero, x is written as 0.0. The width then gets no left
  // pixels, because they could not be shown.
  const bool clamped = x < 0;
  Bytes record = Single(clamped ? 0.0f : static_cast<float>(x));
  const Bytes y = Single(static_cast<float>(RoundTo(e.y, 6)));
  record.insert(record.end(), y.begin(), y.end());
  // The three 16-bit little-endian fields are width (+1, plus the right pixels and the unclamped
  // left pixels), height + 1, and baseline plus the move. For example, width 12 with right 2 and
  // left 1 gives 16, and baseline -13 is stored as F3 FF.
  for (int value : {e.width + 1 + right + (clamped ? 0 : left), e.height + 1, e.baseline + move}) {
    record.push_back(static_cast<std::uint8_t>(value & 0xFF));
    record.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  }
  // The two last bytes are ranks: (baseline - min baseline) / 2 and (bottom - min bottom) / 2,
  // rounded half to even by nearbyint. They are correct only while the table's extremes are still
  // -13 and 10.
  record.push_back(static_cast<std::uint8_t>(std::nearbyint((e.baseline + 13) / 2.0)));
  record.push_back(static_cast<std::uint8_t>(std::nearbyint((e.height + e.baseline - 10) / 2.0)));
  return record;
}

// Applies the header writes first and then all record writes, so the expected bytes are built
// without calling BuildPatch.
Bytes ExpectedFile(const Header& header, const GlyphTable& table, int right, int left, int move) {
  Bytes bytes = KnownBytes();
  for (const auto& [offset, value] : header) Put(bytes, offset, value);
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    Put(bytes, kRecords + 16u * static_cast<unsigned>(i), ExpectedRecord(table.At(i), right, left, move));
  }
  return bytes;
}

// The 16 bytes that the writes put at record `index`.
Bytes RecordOf(const std::vector<PatchWrite>& writes, int index) {
  // The offset is computed as unsigned 32-bit, matching PatchWrite offsets, so the range
  // comparisons below do not mix signed and unsigned values.
  const std::uint32_t offset = kRecords + 16u * static_cast<unsigned>(index);
  for (const PatchWrite& write : writes) {
    // Only a write that covers all 16 bytes counts. A record split across several writes is not
    // found.
    if (write.offset <= offset && offset + 16 <= write.offset + write.bytes.size()) {
      const auto start = write.bytes.begin() + (offset - write.offset);
      return Bytes(start, start + 16);
    }
  }
  // An empty result makes a comparison with 16 expected bytes fail, instead of reading past the
  // end.
  return {};
}

// Truncates and replaces the whole file, and creates it if it is missing. Errors are not checked
// here.
void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets its own temporary folder holding a fresh tomb4.exe, a realistic table, default
// parameter texts and a command that reports into the recorder.
class PatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parameterized test names contain '/', which would otherwise create nested folders, so it is
    // replaced with '_'.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / ("tesnik_patcher_" + name);
    // Removes anything left from an earlier run of the same test, so checks on folder contents and
    // on backups start clean.
    fs::remove_all(dir);
    fs::create_directories(dir);
    exe = dir / "tomb4.exe";
    const Bytes bytes = KnownBytes();
    std::ofstream(exe, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An empty chosen path resolves to tomb4.exe inside the given game folder.
    target = ExecutablePath("", dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }

  // Reads the whole file as bytes. If the path is a folder or is missing, the result is empty.
  Bytes ReadExe() const {
    std::ifstream in(exe, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir;
  fs::path exe;
  fs::path target;  // what Patch is given: the game folder's tomb4.exe unless one was chosen
  // Default-initialized, so Run sees the default parameter texts unless a test sets one.
  GlyphTable table = RealisticTable();
  ParameterTexts state;
  RecordingMessages messages;
  // Constructed after messages, which it refers to; the member order makes sure the recorder
  // exists first.
  PatchCommand command{messages};
  // Collects messages from BuildPatch's conversions in tests that call BuildPatch directly.
  std::vector<EncodingMessage> encodingMessages;
};

TEST_F(PatcherTest, DefaultFieldsPatchTheLegacyFormAfterConfirmation) {
  // Shows that an empty chosen path gives the game folder's file.
  EXPECT_EQ(target, dir / "tomb4.exe");
  command.Run(table, state, target);
  EXPECT_EQ(messages.shown, std::vector<ShownMessage>{Confirm(exe)});
  // The default texts select the legacy header with no added pixels and no baseline move.
  EXPECT_EQ(ReadExe(), ExpectedFile(kLegacyHeader, table, 0, 0, 0));
}

TEST_F(PatcherTest, OtherResolutionsPatchTheCustomForm) {
  state.Resolution1 = "600";
  state.Resolution2 = "800";
  state.AddPixelsRight = "2";
  state.AddPixelsLeft = "1";
  state.BaselineAbs = "-3";
  // ModifyExe skips the confirmation that Run shows, so with valid input nothing is recorded.
  command.ModifyExe(table, state, target);
  EXPECT_TRUE(messages.shown.empty());
  const Bytes patched = ReadExe();
  EXPECT_EQ(patched, ExpectedFile(kCustomHeader, table, 2, 1, -3));
  // The game's own reciprocals are left alone.
  EXPECT_TRUE(std::equal(patched.begin() + 0x0A727C, patched.begin() + 0x0A7284,
                         KnownBytes().begin() + 0x0A727C));
}

TEST_F(PatcherTest, ResolutionTextsAreReadLeniently) {
  // Built from the default texts; the lenient spellings below must produce exactly these writes.
  const std::vector<PatchWrite> legacy = BuildPatch(table, state, encodingMessages);
  state.Resolution1 = "240 px";
  // Spaces and a trailing unit are ignored, so " 5 1 2" reads as 512 and "240 px" as 240.
  state.Resolution2 = " 5 1 2";
  EXPECT_EQ(BuildPatch(table, state, encodingMessages), legacy);
  // A fractional value is kept rather than cut off, so the writes differ.
  state.Resolution2 = "512.5";
  EXPECT_NE(BuildPatch(table, state, encodingMessages), legacy);
}

TEST_F(PatcherTest, GlyphRecordsFollowTheWorkedExamples) {
  // A single glyph traced by hand. With x 100/255, left 1 and right 2, x becomes 0.388235, y
  // 10/255 becomes 0.039216, width 12 becomes 16, height 14 becomes 15 and baseline -13 becomes F3
  // FF.
  table.Set(0, {100 / 255.0, 10 / 255.0, 12, 14, -13});
  state.AddPixelsLeft = "1";
  state.AddPixelsRight = "2";
  Bytes expected = Single(0.388235f);
  const Bytes y = Single(0.039216f);
  expected.insert(expected.end(), y.begin(), y.end());
  // Both rank bytes are 0. This glyph now holds both table minimums (baseline -13, bottom 14 - 13
  // = 1), which is why it is checked here and not with ExpectedRecord.
  expected.insert(expected.end(), {16, 0, 15, 0, 0xF3, 0xFF, 0, 0});
  EXPECT_EQ(RecordOf(BuildPatch(table, state, encodingMessages), 0), expected);

  // A left edge pushed below zero is written as zero and its width gets no left pixels.
  table.Set(1, {0.0, 0.0, 10, 20, -2});
  // Glyph 1 at x 0 with left 2 goes below zero and is clamped, so its width is 10 + 1 + 3 = 14.
  // Glyph 2 at 3/255 keeps 1/255 (0.003922) and its width is 16.
  table.Set(2, {3 / 255.0, 0.0, 10, 20, -2});
  state.AddPixelsLeft = "2";
  state.AddPixelsRight = "3";
  const std::vector<PatchWrite> writes = BuildPatch(table, state, encodingMessages);
  const Bytes clamped = RecordOf(writes, 1);
  const Bytes kept = RecordOf(writes, 2);
  // The first 8 bytes are x and y, both zero, followed by the width 14 in little-endian order.
  EXPECT_EQ(Bytes(clamped.begin(), clamped.begin() + 10), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 14, 0}));
  EXPECT_EQ(Bytes(kept.begin(), kept.begin() + 4), Single(0.003922f));
  EXPECT_EQ(kept[8], 16);
  // Valid texts produce no conversion messages.
  EXPECT_TRUE(encodingMessages.empty());
}

TEST_F(PatcherTest, RanksScaleBaselineAndBottomBetweenTheTableExtremes) {
  // Other entries keep the table minimums (baseline -13, bottom 10), so the ranks are easy to work
  // out.
  table.Set(7, {0.0, 0.0, 5, 20, -5});  // bottom 15
  table.Set(8, {0.0, 0.0, 5, 20, -3});  // bottom 17
  const std::vector<PatchWrite> writes = BuildPatch(table, state, encodingMessages);
  // (-5 + 13) / 2 = 4.
  EXPECT_EQ(RecordOf(writes, 7)[14], 4);
  EXPECT_EQ(RecordOf(writes, 7)[15], 2);  // 2.5, half to even
  EXPECT_EQ(RecordOf(writes, 8)[15], 4);  // 3.5
}

TEST_F(PatcherTest, AResolutionBeyondTheSingleRangeIsWrittenAsZero) {
  // 1e39 is beyond the largest float, so its conversion reports the value and writes four zero
  // bytes instead of stopping the patch.
  state.Resolution1 = "1e39";
  state.Resolution2 = "600";
  command.ModifyExe(table, state, target);
  EXPECT_EQ(messages.shown,
            std::vector<ShownMessage>{Notice("Error during DEC>IEEE-754 float conversion. Check if "
                                             "you have set correct value.\r\nSrc= 1E+39")});
  const Bytes patched = ReadExe();
  // These four bytes hold a resolution field in both header forms; here they must be zero.
  EXPECT_EQ(Bytes(patched.begin() + 0x0A728C, patched.begin() + 0x0A7290), Bytes(4, 0));
}

TEST_F(PatcherTest, EncodingMessagesAreShownInOrderAndBadHexOnlyOnceInTheRun) {
  const std::string hexError =
      "There was an error when converting some hexadecimal value to a decimal.\r\n"
      "Make sure that you haven't entered wrong data.\r\nSource string: ''";
  const std::string shortHex =
      "Warning: error during byte array conversion. Source hex string length is less than 2 "
      "chars.\r\nSource string: ''5''";
  // The first invalid hex shows the error with the failing pair, "0G", and sets a flag for the
  // rest of the run.
  command.Report(HexToBytes("0GZZ11-1").messages);
  command.Report(HexToBytes("5").messages);
  // The flag stays set after a warning for a short string, which is a different message.
  EXPECT_TRUE(command.HexErrorShown());
  // A second invalid hex string adds no box, because the flag is already set. The short-hex
  // warning, by contrast, is shown every time.
  command.Report(HexToBytes("XY7F").messages);
  command.Report(HexToBytes("5").messages);
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{Notice(hexError + "0G''"), Notice(shortHex), Notice(shortHex)}));
}

TEST_F(PatcherTest, WritesAreCoalescedAndTheFileKeepsItsLength) {
  const std::vector<PatchWrite> writes = {
      {10, {1, 2}}, {12, {3}}, {11, {9}}, {100, {7}}, {99, {5, 6}}};
  // Writes at 10 to 12 join into one run with the later 9 at 11 winning; 99 and 100 join into
  // another with the later 6 at 100 winning. WritePatch returns the run count, 2.
  EXPECT_EQ(WritePatch(exe, writes), 2);
  Bytes expected = KnownBytes();
  Put(expected, 10, {1, 9, 3});
  Put(expected, 99, {5, 6});
  EXPECT_EQ(ReadExe(), expected);

  // The records form one contiguous run and adjacent header fields join, giving 13 runs for both
  // header forms.
  EXPECT_EQ(WritePatch(exe, BuildPatch(table, state, encodingMessages)), 13);
  state.Resolution1 = "600";
  EXPECT_EQ(WritePatch(exe, BuildPatch(table, state, encodingMessages)), 13);
  // Patching overwrites in place; it never truncates or extends the file.
  EXPECT_EQ(fs::file_size(exe), kFileSize);
}

TEST_F(PatcherTest, AFileThatCannotBeWrittenIsReportedAndNeverCreated) {
  fs::remove(exe);
  // WritePatch does not create a missing file. It throws instead.
  EXPECT_THROW(WritePatch(exe, {{0, {1}}}), std::runtime_error);
  // ModifyExe catches this case and reports it in the patching box.
  command.ModifyExe(table, state, target);
  EXPECT_EQ(messages.shown, std::vector<ShownMessage>{PatchingError(exe.string() + " is no longer there.")});
  EXPECT_FALSE(fs::exists(exe));
  // If /dev/full exists, writing to it fails, which tests that a failed flush or write raises
  // instead of being ignored.
  if (fs::exists("/dev/full")) {  // a device that refuses every write
    EXPECT_THROW(WritePatch("/dev/full", {{0, Bytes(4096, 1)}}), std::runtime_error);
  }
}

// A file that cannot take the patch is refused before the confirmation, or on a question
// the user cancels; the file stays as it was and no backup is made.
struct RefusalCase {
  // Used as the printed parameter and as the test name, so it must be unique and a valid
  // identifier.
  std::string name;
  // Prepares the executable before the run; it receives the path the test will patch.
  std::function<void(const fs::path& exe)> arrange;
  // Builds the expected boxes from the path, since most messages include it.
  std::function<std::vector<ShownMessage>(const fs::path& exe)> expected;
};

// Lets gtest print the case by its name instead of dumping its bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class PatchRefusalTest : public PatcherTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PatchRefusalTest, WritesAndCreatesNothing) {
  const RefusalCase& c = GetParam();
  // The arrangement may replace the file with a folder, so the content comparison is made only for
  // a regular file.
  c.arrange(exe);
  const bool regular = fs::is_regular_file(exe);
  const Bytes before = regular ? ReadExe() : Bytes{};
  // Cancels the one question that gets asked. In the size and folder cases no question is asked at
  // all.
  messages.answers = {MessageAnswer::Cancel};
  EXPECT_FALSE(command.Run(table, state, target));
  EXPECT_EQ(messages.shown, c.expected(exe));
  if (regular) EXPECT_EQ(ReadExe(), before);
  EXPECT_FALSE(fs::exists(dir / "tomb4.exe.bak"));
  // Exactly one entry must remain in the folder: no backup, no temporary file and no other
  // leftover.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}


INSTANTIATE_TEST_SUITE_P(
    Patcher, PatchRefusalTest,
    ::testing::Values(
        RefusalCase{"HundredBytes",
                    [](const fs::path& exe) { WriteFile(exe, Bytes{'M', 'Z'}), fs::resize_file(exe, 100); },
                    [](const fs::path& exe) {
                      // 709,688 is 0x0ACD98 + 106 × 16, where the last of the 106 records ends. A
                      // 100-byte file that starts with "MZ" still fails on size.
                      return std::vector<ShownMessage>{PatchingError(
                          exe.string() + " is 100 bytes; the patch needs at least 709,688 bytes.")};
                    }},
        RefusalCase{"OneByteShort", [](const fs::path& exe) { fs::resize_file(exe, 709687); },
                    [](const fs::path& exe) {
                      // The smallest refused size, one byte under the limit; numbers are printed
                      // with thousands separators.
                      return std::vector<ShownMessage>{PatchingError(
                          exe.string() + " is 709,687 bytes; the patch needs at least 709,688 bytes.")};
                    }},
        RefusalCase{"EmptyFile", [](const fs::path& exe) { fs::resize_file(exe, 0); },
                    [](const fs::path& exe) {
                      return std::vector<ShownMessage>{PatchingError(
                          exe.string() + " is 0 bytes; the patch needs at least 709,688 bytes.")};
                    }},
        RefusalCase{"Folder",
                    [](const fs::path& exe) { fs::remove(exe), fs::create_directory(exe); },
                    [](const fs::path& exe) {
                      return std::vector<ShownMessage>{PatchingError(exe.string() + " is a folder, not a file.")};
                    }},
        RefusalCase{"NotAWindowsProgramCancelled",
                    [](const fs::path& exe) {
                      // Swapping the first two bytes gives a file of full size that fails only the
                      // "MZ" check. That check asks a question, and this case cancels it.
                      Bytes bytes = KnownBytes();
                      bytes[0] = 'Z';
                      bytes[1] = 'M';
                      WriteFile(exe, bytes);
                    },
                    [](const fs::path&) {
                      return std::vector<ShownMessage>{
                          {"tomb4.exe does not look like a Windows program. Patch it anyway?", "Tesnik",
                           MessageButtons::OkCancelDefaultCancel, MessageIcon::Warning}};
                    }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(PatcherTest, AFileThatIsNotAWindowsProgramIsPatchedWhenTheUserInsists) {
  Bytes bytes = KnownBytes();
  // Only the first byte is changed, so only the "MZ" check fails, and the warning question comes
  // before the confirmation.
  bytes[0] = 0;
  WriteFile(exe, bytes);
  // No answers are queued, and the test expects both questions to be accepted so the patch goes
  // ahead.
  EXPECT_TRUE(command.Run(table, state, target));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1], Confirm(exe));
  // Byte 0 lies outside every patch write, so the changed byte stays in the result.
  Bytes expected = ExpectedFile(kLegacyHeader, table, 0, 0, 0);
  expected[0] = 0;
  EXPECT_EQ(ReadExe(), expected);
}

TEST_F(PatcherTest, AFileThatVanishesAfterTheConfirmationIsReported) {
  // Moves the file away while the confirmation is open, so the file disappears between the answer
  // and the write.
  messages.onShow = [&](const ShownMessage&) {
    if (fs::exists(exe)) fs::rename(exe, dir / "moved.exe");
  };
  EXPECT_FALSE(command.Run(table, state, target));
  EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{Confirm(exe), PatchingError(exe.string() + " is no longer there.")}));
  EXPECT_FALSE(fs::exists(exe));
  // No backup is made of a file that is no longer there.
  EXPECT_FALSE(fs::exists(dir / "tomb4.exe.bak"));
}

// The user answers the confirmation while something else changes the file: what is written
// must be the file that was confirmed, or nothing.
struct SwapCase {
  // Plain function pointers suffice because the cases capture nothing.
  const char* name;
  void (*swap)(const fs::path& exe);
  std::string (*reason)(const fs::path& exe);
};

class SwapDuringConfirmationTest : public PatcherTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapDuringConfirmationTest, WritesNothing) {
  // Only the confirmation triggers the swap; later error boxes leave the file alone.
  messages.onShow = [&](const ShownMessage& shown) {
    if (shown.title == "Confirm file modifying") GetParam().swap(exe);
  };
  std::error_code ignored;
  EXPECT_FALSE(command.Run(table, state, target));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0], Confirm(exe));
  EXPECT_EQ(messages.shown[1], PatchingError(GetParam().reason(exe)));
  EXPECT_FALSE(fs::exists(dir / "tomb4.exe.bak"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwapDuringConfirmationTest,
    ::testing::Values(
        // Another file of the same size put in its place, not a Windows program at all.
        SwapCase{"AnArchiveMovedInItsPlace",
                 [](const fs::path& exe) {
                   // Same size as the confirmed file, so only identity or content can tell them
                   // apart.
                   Bytes archive(kFileSize, 0);
                   archive[0] = 'P';
                   archive[1] = 'K';
                   WriteFile(exe.parent_path() / "archive.zip", archive);
                   // Renaming replaces the directory entry, so the path now names a different
                   // file. The patcher reports that it is no longer the confirmed one.
                   fs::rename(exe.parent_path() / "archive.zip", exe);
                 },
                 [](const fs::path& exe) {
                   return exe.string() + " is no longer the file that was confirmed; nothing was written.";
                 }},
        SwapCase{"TheSameFileCutShort",
                 [](const fs::path& exe) { fs::resize_file(exe, kFileSize - 1000); },
                 [](const fs::path& exe) {
                   // A size change is reported with the size at confirmation and the current size.
                   return exe.string() + " changed after the confirmation (720,000 bytes then, 719,000 now); "
                                         "nothing was written.";
                 }},
        // Rewritten in place, same size: what is there now is not the game.
        SwapCase{"TheSameFileRewrittenInPlace",
                 [](const fs::path& exe) {
                   // Overwrites the first two bytes through the same file, keeping its identity
                   // and size. Only the "MZ" check notices, and it now refuses without asking.
                   std::fstream file(exe, std::ios::in | std::ios::out | std::ios::binary);
                   file.write("PK", 2);
                 },
                 [](const fs::path&) {
                   return std::string("tomb4.exe does not look like a Windows program. Nothing was written.");
                 }}),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return info.param.name; });

// A file that is not the game the patch map was made for is patched only when the user
// says so, after being told what was found.
TEST_F(PatcherTest, AnotherBuildIsPatchedOnlyWhenTheUserInsists) {
  // Another build: the expected record slot is zeroed and the game's table is placed one record
  // later.
  Bytes other = KnownBytes();
  std::fill_n(other.begin() + kRecords, 16, 0);
  // Places the game table at kRecords + 16, which is 0x0ACDA8, the address the question names.
  testing::PutGameTable(other, kRecords + 16);
  const std::string question =
      "At 0x0ACD98 the bytes do not read as a character table: this looks like another build of tomb4.exe "
      "(a table of 106 records stands at 0x0ACDA8). Patch it anyway?";
  const ShownMessage asked{question, "Tesnik", MessageButtons::OkCancelDefaultCancel, MessageIcon::Warning};
  // The same question is asked in both runs. Cancel leaves the file untouched; Ok continues to the
  // normal confirmation.
  for (const MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Ok}) {
    WriteFile(exe, other);
    messages.shown.clear();
    messages.answers = {answer};
    EXPECT_EQ(command.Run(table, state, target), answer == MessageAnswer::Ok);
    if (answer == MessageAnswer::Cancel) {
      EXPECT_EQ(messages.shown, std::vector<ShownMessage>{asked});
      EXPECT_EQ(ReadExe(), other);
    } else {
      EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{asked, Confirm(exe)}));
    }
  }
  // Without a question nothing goes on.
  fs::remove(dir / "tomb4.exe.bak");
  // The Ok run patched the file and made a backup, so both are reset for the direct call.
  WriteFile(exe, other);
  // Called directly, the content check cannot ask, so it refuses with PatchFailure and writes
  // nothing.
  EXPECT_THROW(WriteSafely(exe, {{kRecords, {1}}}, true), PatchFailure);
  EXPECT_EQ(ReadExe(), other);
}

TEST_F(PatcherTest, TheBackupIsMadeOnceAndNeverOverwritten) {
  // The first run copies the untouched file to the backup before writing.
  EXPECT_TRUE(command.Run(table, state, target));
  const fs::path backup = dir / "tomb4.exe.bak";
  ASSERT_TRUE(fs::exists(backup));
  std::ifstream in(backup, std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), KnownBytes());
  in.close();

  // Changes the patch so that the second run writes different bytes.
  table.At(5).width = 1;
  EXPECT_TRUE(command.Run(table, state, target));
  // The second confirmation says the existing backup is kept.
  EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{Confirm(exe), ConfirmKeepingBackup(exe)}));
  std::ifstream again(backup, std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()), KnownBytes());
  // Each run starts from the file as it is, and only the current table's bytes are checked.
  EXPECT_EQ(ReadExe(), ExpectedFile(kLegacyHeader, table, 0, 0, 0));
  // The fixed .bak.tmp name is never left behind.
  EXPECT_FALSE(fs::exists(dir / "tomb4.exe.bak.tmp"));
}

// A chosen executable is patched wherever it is and whatever its name; the tomb4.exe of the
// game folder is left alone. Whether the backup was made now or kept is known afterwards.
TEST_F(PatcherTest, AChosenExecutableIsPatchedInsteadOfTheGameFolders) {
  // A different folder and an uppercase name show that neither the name nor the location is
  // checked against tomb4.exe.
  const fs::path chosen = dir / "elsewhere" / "TOMB4_MOD.EXE";
  fs::create_directory(chosen.parent_path());
  WriteFile(chosen, KnownBytes());
  // A non-empty chosen path takes priority over the game folder.
  target = ExecutablePath(chosen.string(), dir.string());
  EXPECT_EQ(target, chosen);

  EXPECT_TRUE(command.Run(table, state, target));
  // BackupMade reports on the most recent run only: true after the first run and false after the
  // second, which kept the backup.
  EXPECT_TRUE(command.BackupMade());
  table.At(5).width = 1;
  EXPECT_TRUE(command.Run(table, state, target));
  EXPECT_FALSE(command.BackupMade());
  EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{Confirm(chosen), ConfirmKeepingBackup(chosen)}));
  std::ifstream in(chosen, std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            ExpectedFile(kLegacyHeader, table, 0, 0, 0));
  std::ifstream backup(chosen.string() + ".bak", std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(backup), std::istreambuf_iterator<char>()), KnownBytes());
  // The game folder's file is never read or written when another file is chosen.
  EXPECT_EQ(ReadExe(), KnownBytes());
  EXPECT_FALSE(fs::exists(dir / "tomb4.exe.bak"));
}

// A leftover of a killed run under the old fixed temporary name neither blocks the backup
// nor is written: every run's temporary file has a name of its own.
TEST_F(PatcherTest, ALeftoverTemporaryBackupNeitherBlocksNorIsWritten) {
  // A folder with content under the old name could block a fixed-name temporary file; the run must
  // go around it.
  fs::create_directory(dir / "tomb4.exe.bak.tmp");
  WriteFile(dir / "tomb4.exe.bak.tmp" / "inside", Bytes{'x'});
  EXPECT_TRUE(command.Run(table, state, target));
  EXPECT_EQ(messages.shown, std::vector<ShownMessage>{Confirm(exe)});
  std::ifstream in(dir / "tomb4.exe.bak", std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), KnownBytes());
  EXPECT_TRUE(fs::is_directory(dir / "tomb4.exe.bak.tmp"));
  // Three entries: the executable, the new backup and the untouched leftover folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

// Only a regular file that is not the executable itself and looks like the program counts as
// a kept backup; anything else refuses the patch before the confirmation, with the way out.
struct UnusableBackupCase {
  std::string name;
  std::function<void(const fs::path& exe, const fs::path& backup)> arrange;
  std::string reason;  // after the backup's path
};

void PrintTo(const UnusableBackupCase& c, std::ostream* out) { *out << c.name; }

class UnusableBackupTest : public PatcherTest, public ::testing::WithParamInterface<UnusableBackupCase> {};

TEST_P(UnusableBackupTest, RefusesThePatchWithTheWayOut) {
  // The backup path is the executable's path with ".bak" added.
  const fs::path backup = dir / "tomb4.exe.bak";
  GetParam().arrange(exe, backup);
  const ShownMessage refusal =
      PatchingError(backup.string() + GetParam().reason + " Move it away, or patch without a backup.");
  // Refused before any confirmation, since a confirmation about a backup that cannot be used would
  // mislead.
  EXPECT_FALSE(command.Run(table, state, target));
  EXPECT_EQ(messages.shown, std::vector<ShownMessage>{refusal});
  // ModifyExe skips the confirmation but runs the backup check again, with the same reason.
  EXPECT_FALSE(command.ModifyExe(table, state, target)) << "checked again when the patch is written";
  EXPECT_EQ(messages.shown.back(), refusal);
  EXPECT_EQ(ReadExe(), KnownBytes());
  // The way out: without a backup the patch goes on.
  EXPECT_FALSE(WriteSafely(exe, {{kRecords, {1, 2}}}, false));
  EXPECT_EQ(ReadExe()[kRecords + 1], 2);
}

INSTANTIATE_TEST_SUITE_P(
    Patcher, UnusableBackupTest,
    ::testing::Values(
        UnusableBackupCase{"Folder", [](const fs::path&, const fs::path& backup) { fs::create_directory(backup); },
                           " is a folder, not a backup."},
        UnusableBackupCase{"HardLinkToTheExecutable",
                           [](const fs::path& exe, const fs::path& backup) { fs::create_hard_link(exe, backup); },
                           " is tomb4.exe itself (a link to the same file), not a backup."},
        UnusableBackupCase{"EmptyFile", [](const fs::path&, const fs::path& backup) { WriteFile(backup, {}); },
                           " does not look like a backup of tomb4.exe (a program of at least 709,688 bytes "
                           "that starts with \"MZ\")."},
        UnusableBackupCase{"NotAProgram",
                           [](const fs::path&, const fs::path& backup) {
                             Bytes bytes = KnownBytes();
                             bytes[0] = 'P';
                             WriteFile(backup, bytes);
                           },
                           " does not look like a backup of tomb4.exe (a program of at least 709,688 bytes "
                           "that starts with \"MZ\")."}),
    [](const ::testing::TestParamInfo<UnusableBackupCase>& info) { return info.param.name; });

// A second patch of the same file, from the window or the command line, while one is running.
TEST_F(PatcherTest, APatchRunningElsewhereRefusesTheSecondAtOnce) {
  // Holds the patch lock on the executable for the whole test, the way a patch running in another
  // program would.
  const FileLock running(exe);
  ASSERT_EQ(running.State(), FileLock::Result::Locked);
  // The lock is tested first, so the patch is refused before any read, backup or write.
  EXPECT_FALSE(command.ModifyExe(table, state, target));
  EXPECT_EQ(messages.shown, std::vector<ShownMessage>{PatchingError("tomb4.exe is being patched by another program")});
  EXPECT_EQ(ReadExe(), KnownBytes());
  EXPECT_FALSE(fs::exists(dir / "tomb4.exe.bak"));
}

// The shortest file that takes the patch: its last byte is the last byte of the last record.
TEST_F(PatcherTest, AnExecutableJustLongEnoughIsPatched) {
  // kPatchedFileSize ends exactly at the last record; any shorter file is refused.
  fs::resize_file(exe, kPatchedFileSize);
  EXPECT_TRUE(command.Run(table, state, target));
  Bytes expected = ExpectedFile(kLegacyHeader, table, 0, 0, 0);
  // ExpectedFile starts at full size, so its tail is cut to match.
  expected.resize(kPatchedFileSize);
  EXPECT_EQ(ReadExe(), expected);
}

// The disk file with planted faults: from write number `failFrom` on, writes put down only
// their first two bytes and fail (only that one write when `restoreWorks`); write number
// `corrupt` silently flips a byte.
class FaultyFile : public PatchFile {
 public:
  // Takes ownership of the real disk file and forwards reads, flushes and identity unchanged.
  FaultyFile(std::unique_ptr<PatchFile> disk, int failFrom, bool restoreWorks, int corrupt)
      : disk_(std::move(disk)), failFrom_(failFrom), restoreWorks_(restoreWorks), corrupt_(corrupt) {}
  bool Read(std::uint32_t offset, std::span<std::uint8_t> bytes) override { return disk_->Read(offset, bytes); }
  bool Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) override {
    // Writes are numbered from 0 in the order the patcher issues them, restore writes included.
    const int number = writes_++;
    // The corrupting write reports success, so only the read-back check can catch it.
    if (number == corrupt_) {
      Bytes changed(bytes.begin(), bytes.end());
      changed[2] ^= 0xFF;
      return disk_->Write(offset, changed);
    }
    // When restoreWorks is true, only write failFrom fails and the restore writes after it
    // succeed. When false, every later write fails too.
    if (failFrom_ >= 0 && (number == failFrom_ || (number > failFrom_ && !restoreWorks_))) {
      // Puts down a partial write first, so the file really is half-changed when the failure is
      // reported.
      disk_->Write(offset, bytes.first(2));
      return false;
    }
    return disk_->Write(offset, bytes);
  }
  bool Flush() override { return disk_->Flush(); }
  FileIdentity Identity() const override { return disk_->Identity(); }

 private:
  std::unique_ptr<PatchFile> disk_;
  int writes_ = 0;
  int failFrom_;
  bool restoreWorks_;
  int corrupt_;
};

TEST_F(PatcherTest, AWriteFailingPartWayPutsTheOriginalBytesBack) {
  for (const bool restoreWorks : {true, false}) {
    messages.shown.clear();
    // The hook is called when the file is opened for writing, so each iteration gets a new
    // counter.
    command.OpenFile = [&](const fs::path& path) -> std::unique_ptr<PatchFile> {
      return std::make_unique<FaultyFile>(OpenDiskPatchFile(path), 4, restoreWorks, -1);
    };
    EXPECT_FALSE(command.ModifyExe(table, state, target));
    // Runs are written in ascending offset order: 0x062A5B, 0x062A80, 0x062AA3, 0x062FA6, then
    // 0x0630E7 as write number 4.
    const std::string failed = "Writing " + exe.string() + " failed at offset 0x0630E7.";
    if (restoreWorks) {
      EXPECT_EQ(messages.shown, std::vector<ShownMessage>{PatchingError(
                                    failed + " The original bytes were put back; the file is unchanged.")});
      EXPECT_EQ(ReadExe(), KnownBytes());
    } else {
      // When the restore fails, the message names the kept backup as the way back to the original.
      EXPECT_EQ(messages.shown, std::vector<ShownMessage>{PatchingError(
                                    failed + " Putting the original bytes back failed too: " + exe.string() +
                                    " may be partly patched. The original is kept in " +
                                    (dir / "tomb4.exe.bak").string() + ".")});
    }
  }
}

TEST_F(PatcherTest, AByteThatReadsBackDifferentlyIsReported) {
  command.OpenFile = [&](const fs::path& path) -> std::unique_ptr<PatchFile> {
    // Write number 3 is the run at 0x062FA6. Flipping its byte 2 makes the reported offset
    // 0x062FA8.
    return std::make_unique<FaultyFile>(OpenDiskPatchFile(path), -1, true, 3);
  };
  EXPECT_FALSE(command.ModifyExe(table, state, target));
  EXPECT_EQ(messages.shown, std::vector<ShownMessage>{PatchingError(
                                "Verification failed: " + exe.string() +
                                " differs from the patch at offset 0x062FA8. The original is kept in " +
                                (dir / "tomb4.exe.bak").string() + ".")});
}

TEST_F(PatcherTest, AFileThatCannotBeOpenedForWritingIsReportedWithoutABackup) {
  // A null file means it could not be opened. This happens after the confirmation but before the
  // backup, so no backup is left.
  command.OpenFile = [](const fs::path&) -> std::unique_ptr<PatchFile> { return nullptr; };
  EXPECT_FALSE(command.Run(table, state, target));
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{Confirm(exe), PatchingError("Cannot open " + exe.string() + " for writing.")}));
  EXPECT_EQ(ReadExe(), KnownBytes());
  EXPECT_FALSE(fs::exists(dir / "tomb4.exe.bak"));
}

TEST_F(PatcherTest, RunsJoinAdjacentAndOverlappingWritesLaterBytesWinning) {
  // The empty write at 50 adds no run, and writes are joined across any order of input.
  EXPECT_EQ(PatchRuns({{10, {1, 2}}, {12, {3}}, {11, {9}}, {100, {7}}, {99, {5, 6}}, {50, {}}}),
            (std::vector<PatchRun>{{10, {1, 9, 3}}, {99, {5, 6}}}));
  // Overlapping writes apply in input order, so the later 7 and 8 replace bytes 0 and 1.
  EXPECT_EQ(PatchRuns({{0, {1, 2, 3, 4}}, {1, {8}}, {0, {7}}}), (std::vector<PatchRun>{{0, {7, 8, 3, 4}}}));
  EXPECT_TRUE(PatchRuns({}).empty());
}

// Every failure before the write leaves the executable exactly as it was.
using Arrange = std::function<void(GlyphTable&, ParameterTexts&, const fs::path&)>;

struct FailureCase {
  std::string name;
  Arrange arrange;
  std::vector<MessageAnswer> answers;
  std::function<std::vector<ShownMessage>(const fs::path& exe)> expected;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class PatchFailureTest : public PatcherTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PatchFailureTest, LeavesTheFileUntouched) {
  const FailureCase& c = GetParam();
  c.arrange(table, state, exe);
  // Answers are used in order, one for each question.
  messages.answers.assign(c.answers.begin(), c.answers.end());
  command.Run(table, state, target);
  EXPECT_EQ(messages.shown, c.expected(exe));
  EXPECT_FALSE(fs::exists(dir / "tomb4.exe.bak"));
  // In the MissingExecutable case the file was renamed to kept.exe, so the path is expected to be
  // empty instead of unchanged.
  if (fs::exists(dir / "kept.exe")) {
    EXPECT_FALSE(fs::exists(exe));
  } else {
    EXPECT_EQ(ReadExe(), KnownBytes());
  }
}

// The text is copied into the lambda, so the arrangement outlives the argument.
Arrange SetField(ParameterField field, std::string text) {
  return [=](GlyphTable&, ParameterTexts& state, const fs::path&) { state[field] = text; };
}

// Parameter and table errors are found after the confirmation, so the expected boxes start with
// Confirm.
std::function<std::vector<ShownMessage>(const fs::path&)> Failed(const std::string& reason) {
  return [reason](const fs::path& exe) { return std::vector<ShownMessage>{Confirm(exe), PatchingError(reason)}; };
}

INSTANTIATE_TEST_SUITE_P(
    Patcher, PatchFailureTest,
    ::testing::Values(
        FailureCase{"MissingExecutable",
                    [](GlyphTable&, ParameterTexts&, const fs::path& exe) {
                      // With no file, Run shows only kNotFound and does not confirm.
                      fs::rename(exe, exe.parent_path() / "kept.exe");
                    },
                    {}, [](const fs::path&) { return std::vector<ShownMessage>{kNotFound}; }},
        FailureCase{"Cancelled", [](GlyphTable&, ParameterTexts&, const fs::path&) {},
                    {MessageAnswer::Cancel},
                    [](const fs::path& exe) { return std::vector<ShownMessage>{Confirm(exe)}; }},
        FailureCase{"ZeroResolution1", SetField(ParameterField::Resolution1, "0"), {}, Failed("height resolution '0': Division by zero")},
        FailureCase{"ResolutionWithoutDigits", SetField(ParameterField::Resolution2, "px"), {}, Failed("width resolution 'px': Division by zero")},
        FailureCase{"BaselineAbsNotANumber", SetField(ParameterField::BaselineAbs, "2 px"), {}, Failed("BaselineAbs '2 px': Type mismatch: '2 px' is not a number.")},
        FailureCase{"BaselineAbsBeyond16Bits", SetField(ParameterField::BaselineAbs, "32768"), {}, Failed("BaselineAbs '32768': Overflow")},
        FailureCase{"SpacingWithDecimalComma", SetField(ParameterField::Spacing, "0,075"), {}, Failed("spacing: Type mismatch: '0,075' is not a number.")},
        FailureCase{"EmptySquashedTextFactor", SetField(ParameterField::SquashedTextFactor, ""), {}, Failed("compressed text factor: Type mismatch: '' is not a number.")},
        FailureCase{"FreshTableHasZeroSteps",
                    [](GlyphTable& t, ParameterTexts&, const fs::path&) { t = GlyphTable{}; }, {}, Failed("all characters have the same baseline: cut and align characters first")},
        FailureCase{"EqualBottomsGiveAZeroBottomStep",
                    [](GlyphTable& t, ParameterTexts&, const fs::path&) {
                      // Baselines 0 to 4 keep a nonzero baseline step, while height 20 - baseline
                      // makes every bottom 20, so only the bottom step is zero.
                      for (int i = 0; i < GlyphTable::kCount; ++i) {
                        const auto baseline = static_cast<std::int16_t>(i % 5);
                        t.Set(i, {0.0, 0.0, 8, static_cast<std::int16_t>(20 - baseline), baseline});
                      }
                    },
                    {}, Failed("all characters end at the same height: cut and align characters first")},
        FailureCase{"BottomBeyond16BitsInTheStatistics",
                    [](GlyphTable& t, ParameterTexts&, const fs::path&) { t.At(3).height = 32767; t.At(3).baseline = 1; },
                    {}, Failed("table: character 3 height + baseline: Overflow")},
        FailureCase{"HeightBeyond16BitsInTheLastRecord",
                    [](GlyphTable& t, ParameterTexts&, const fs::path&) { t.At(105).height = 32767; t.At(105).baseline = -1; },
                    {}, Failed("character 105: Overflow")},
        FailureCase{"BaselineMoveBeyond16Bits",
                    [](GlyphTable& t, ParameterTexts& s, const fs::path&) {
                      // The bottom, 32700 - 32690 = 10, is in range, but the move gives 32700 +
                      // 100 = 32800, which overflows only when the record is built.
                      t.At(50).baseline = 32700;
                      t.At(50).height = -32690;
                      s.BaselineAbs = "100";
                    },
                    {}, Failed("character 50: Overflow")},
        FailureCase{"WidthBeyond16Bits", SetField(ParameterField::AddPixelsRight, "40000"), {}, Failed("character 0: Overflow")}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tesnik
