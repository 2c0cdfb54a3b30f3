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

#include "core/number_text.h"
#include "tests/patch/recording_messages.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileSize = 720000;
constexpr std::uint32_t kRecords = 0x0ACD98;

using Header = std::vector<std::pair<std::uint32_t, Bytes>>;

const ShownMessage kNotFound{"Tomb4.exe not found! Can't patch emptiness!", "Tesnik",
                             MessageButtons::Ok, MessageIcon::None};
const ShownMessage kConfirm{"Changes are irreversible! Really patch?", "Confirm file modifying",
                            MessageButtons::OkCancel, MessageIcon::None};
const ShownMessage kPatchingError{
    "Errors when modifying .exe!\r\nMake sure you have access rights and all parameters are "
    "correct.",
    "Patching error", MessageButtons::Ok, MessageIcon::Critical};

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

Bytes KnownBytes() {
  Bytes bytes(kFileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 % 251);
  return bytes;
}

// A font sheet of 16 columns: baselines run from -13 to 3 (rank step 2) and bottoms from
// 10 to 38 (rank step 2); the first column sits at the left edge.
GlyphTable RealisticTable() {
  GlyphTable table;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    const int baseline = -13 + i % 17;
    const int bottom = 10 + i % 29;
    table.Set(i, {(i % 16) * 16 / 255.0, (i / 16) * 36 / 255.0, static_cast<std::int16_t>(6 + i % 7),
                  static_cast<std::int16_t>(bottom - baseline), static_cast<std::int16_t>(baseline)});
  }
  return table;
}

void Put(Bytes& bytes, std::size_t at, const Bytes& more) {
  std::copy(more.begin(), more.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

Bytes Single(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// A record of the realistic table (minimum baseline -13, minimum bottom 10, both steps 2).
Bytes ExpectedRecord(const GlyphEntry& e, int right, int left, int move) {
  const double x = RoundTo(e.x - left * 0.003921568, 6);
  const bool clamped = x < 0;
  Bytes record = Single(clamped ? 0.0f : static_cast<float>(x));
  const Bytes y = Single(static_cast<float>(RoundTo(e.y, 6)));
  record.insert(record.end(), y.begin(), y.end());
  for (int value : {e.width + 1 + right + (clamped ? 0 : left), e.height + 1, e.baseline + move}) {
    record.push_back(static_cast<std::uint8_t>(value & 0xFF));
    record.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  }
  record.push_back(static_cast<std::uint8_t>(std::nearbyint((e.baseline + 13) / 2.0)));
  record.push_back(static_cast<std::uint8_t>(std::nearbyint((e.height + e.baseline - 10) / 2.0)));
  return record;
}

Bytes ExpectedFile(const Header& header, const GlyphTable& table, int right, int left, int move) {
  Bytes bytes = KnownBytes();
  for (const auto& [offset, value] : header) Put(bytes, offset, value);
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    Put(bytes, kRecords + 16u * static_cast<unsigned>(i), ExpectedRecord(table.At(i), right, left, move));
  }
  return bytes;
}

Bytes RecordOf(const std::vector<PatchWrite>& writes, int index) {
  for (const PatchWrite& write : writes) {
    if (write.offset == kRecords + 16u * static_cast<unsigned>(index)) return write.bytes;
  }
  return {};
}

class PatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / ("tesnik_patcher_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    exe = dir / "tomb4.exe";
    const Bytes bytes = KnownBytes();
    std::ofstream(exe, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    state.GameDirectory = dir.string();
  }
  void TearDown() override { fs::remove_all(dir); }

  Bytes ReadExe() const {
    std::ifstream in(exe, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir;
  fs::path exe;
  GlyphTable table = RealisticTable();
  EditorState state;
  RecordingMessages messages;
  PatchCommand command{messages};
  std::vector<EncodingMessage> encodingMessages;
};

TEST_F(PatcherTest, DefaultFieldsPatchTheLegacyFormAfterConfirmation) {
  EXPECT_EQ(ExecutablePath(state), dir / "tomb4.exe");
  command.Run(table, state);
  EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kConfirm});
  EXPECT_EQ(ReadExe(), ExpectedFile(kLegacyHeader, table, 0, 0, 0));
}

TEST_F(PatcherTest, OtherResolutionsPatchTheCustomForm) {
  state.Resolution1 = "600";
  state.Resolution2 = "800";
  state.AddPixelsRight = "2";
  state.AddPixelsLeft = "1";
  state.BaselineAbs = "-3";
  command.ModifyExe(table, state);
  EXPECT_TRUE(messages.shown.empty());
  const Bytes patched = ReadExe();
  EXPECT_EQ(patched, ExpectedFile(kCustomHeader, table, 2, 1, -3));
  // The game's own reciprocals are left alone.
  EXPECT_TRUE(std::equal(patched.begin() + 0x0A727C, patched.begin() + 0x0A7284,
                         KnownBytes().begin() + 0x0A727C));
}

TEST_F(PatcherTest, ResolutionTextsAreReadLeniently) {
  const std::vector<PatchWrite> legacy = BuildPatch(table, state, encodingMessages);
  state.Resolution1 = "240 px";
  state.Resolution2 = " 5 1 2";
  EXPECT_EQ(BuildPatch(table, state, encodingMessages), legacy);
  state.Resolution2 = "512.5";
  EXPECT_NE(BuildPatch(table, state, encodingMessages), legacy);
}

TEST_F(PatcherTest, GlyphRecordsFollowTheWorkedExamples) {
  table.Set(0, {100 / 255.0, 10 / 255.0, 12, 14, -13});
  state.AddPixelsLeft = "1";
  state.AddPixelsRight = "2";
  Bytes expected = Single(0.388235f);
  const Bytes y = Single(0.039216f);
  expected.insert(expected.end(), y.begin(), y.end());
  expected.insert(expected.end(), {16, 0, 15, 0, 0xF3, 0xFF, 0, 0});
  EXPECT_EQ(RecordOf(BuildPatch(table, state, encodingMessages), 0), expected);

  // A left edge pushed below zero is written as zero and its width gets no left pixels.
  table.Set(1, {0.0, 0.0, 10, 20, -2});
  table.Set(2, {3 / 255.0, 0.0, 10, 20, -2});
  state.AddPixelsLeft = "2";
  state.AddPixelsRight = "3";
  const std::vector<PatchWrite> writes = BuildPatch(table, state, encodingMessages);
  const Bytes clamped = RecordOf(writes, 1);
  const Bytes kept = RecordOf(writes, 2);
  EXPECT_EQ(Bytes(clamped.begin(), clamped.begin() + 10), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 14, 0}));
  EXPECT_EQ(Bytes(kept.begin(), kept.begin() + 4), Single(0.003922f));
  EXPECT_EQ(kept[8], 16);
  EXPECT_TRUE(encodingMessages.empty());
}

TEST_F(PatcherTest, RanksScaleBaselineAndBottomBetweenTheTableExtremes) {
  table.Set(7, {0.0, 0.0, 5, 20, -5});  // bottom 15
  table.Set(8, {0.0, 0.0, 5, 20, -3});  // bottom 17
  const std::vector<PatchWrite> writes = BuildPatch(table, state, encodingMessages);
  EXPECT_EQ(RecordOf(writes, 7)[14], 4);
  EXPECT_EQ(RecordOf(writes, 7)[15], 2);  // 2.5, half to even
  EXPECT_EQ(RecordOf(writes, 8)[15], 4);  // 3.5
}

TEST_F(PatcherTest, AResolutionBeyondTheSingleRangeIsWrittenAsZero) {
  state.Resolution1 = "1e39";
  state.Resolution2 = "600";
  command.ModifyExe(table, state);
  EXPECT_EQ(messages.shown,
            std::vector<ShownMessage>{Notice("Error during DEC>IEEE-754 float conversion. Check if "
                                             "you have set correct value.\r\nSrc= 1E+39")});
  const Bytes patched = ReadExe();
  EXPECT_EQ(Bytes(patched.begin() + 0x0A728C, patched.begin() + 0x0A7290), Bytes(4, 0));
}

TEST_F(PatcherTest, EncodingMessagesAreShownInOrderAndBadHexOnlyOnceInTheRun) {
  const std::string hexError =
      "There was an error when converting some hexadecimal value to a decimal.\r\n"
      "Make sure that you haven't entered wrong data.\r\nSource string: ''";
  const std::string shortHex =
      "Warning: error during byte array conversion. Source hex string length is less than 2 "
      "chars.\r\nSource string: ''5''";
  command.Report(HexToBytes("0GZZ11-1").messages);
  command.Report(HexToBytes("5").messages);
  EXPECT_TRUE(command.HexErrorShown());
  command.Report(HexToBytes("XY7F").messages);
  command.Report(HexToBytes("5").messages);
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{Notice(hexError + "0G''"), Notice(shortHex), Notice(shortHex)}));
}

TEST_F(PatcherTest, WritesAreCoalescedAndTheFileKeepsItsLength) {
  const std::vector<PatchWrite> writes = {
      {10, {1, 2}}, {12, {3}}, {11, {9}}, {100, {7}}, {99, {5, 6}}};
  EXPECT_EQ(WritePatch(exe, writes), 2);
  Bytes expected = KnownBytes();
  Put(expected, 10, {1, 9, 3});
  Put(expected, 99, {5, 6});
  EXPECT_EQ(ReadExe(), expected);

  EXPECT_EQ(WritePatch(exe, BuildPatch(table, state, encodingMessages)), 13);
  state.Resolution1 = "600";
  EXPECT_EQ(WritePatch(exe, BuildPatch(table, state, encodingMessages)), 13);
  EXPECT_EQ(fs::file_size(exe), kFileSize);
}

TEST_F(PatcherTest, AFileThatCannotBeWrittenIsReportedAndNeverCreated) {
  fs::remove(exe);
  EXPECT_THROW(WritePatch(exe, {{0, {1}}}), std::runtime_error);
  command.ModifyExe(table, state);
  EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kPatchingError});
  EXPECT_FALSE(fs::exists(exe));
  if (fs::exists("/dev/full")) {  // a device that refuses every write
    EXPECT_THROW(WritePatch("/dev/full", {{0, Bytes(4096, 1)}}), std::runtime_error);
  }
}

// Every failure before the write leaves the executable exactly as it was.
using Arrange = std::function<void(GlyphTable&, EditorState&, const fs::path&)>;

struct FailureCase {
  std::string name;
  Arrange arrange;
  std::vector<MessageAnswer> answers;
  std::vector<ShownMessage> expected;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class PatchFailureTest : public PatcherTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PatchFailureTest, LeavesTheFileUntouched) {
  const FailureCase& c = GetParam();
  c.arrange(table, state, exe);
  messages.answers.assign(c.answers.begin(), c.answers.end());
  command.Run(table, state);
  EXPECT_EQ(messages.shown, c.expected);
  if (fs::exists(dir / "kept.exe")) {
    EXPECT_FALSE(fs::exists(exe));
  } else {
    EXPECT_EQ(ReadExe(), KnownBytes());
  }
}

Arrange SetField(ParameterField field, std::string text) {
  return [=](GlyphTable&, EditorState& state, const fs::path&) { state.Parameter(field) = text; };
}

const std::vector<ShownMessage> kFailed = {kConfirm, kPatchingError};

INSTANTIATE_TEST_SUITE_P(
    Patcher, PatchFailureTest,
    ::testing::Values(
        FailureCase{"MissingExecutable",
                    [](GlyphTable&, EditorState&, const fs::path& exe) {
                      fs::rename(exe, exe.parent_path() / "kept.exe");
                    },
                    {}, {kNotFound}},
        FailureCase{"Cancelled", [](GlyphTable&, EditorState&, const fs::path&) {},
                    {MessageAnswer::Cancel}, {kConfirm}},
        FailureCase{"ZeroResolution1", SetField(ParameterField::Resolution1, "0"), {}, kFailed},
        FailureCase{"ResolutionWithoutDigits", SetField(ParameterField::Resolution2, "px"), {}, kFailed},
        FailureCase{"BaselineAbsNotANumber", SetField(ParameterField::BaselineAbs, "2 px"), {}, kFailed},
        FailureCase{"BaselineAbsBeyond16Bits", SetField(ParameterField::BaselineAbs, "32768"), {}, kFailed},
        FailureCase{"SpacingWithDecimalComma", SetField(ParameterField::Spacing, "0,075"), {}, kFailed},
        FailureCase{"EmptySquashedTextFactor", SetField(ParameterField::SquashedTextFactor, ""), {}, kFailed},
        FailureCase{"FreshTableHasZeroSteps",
                    [](GlyphTable& t, EditorState&, const fs::path&) { t = GlyphTable{}; }, {}, kFailed},
        FailureCase{"EqualBottomsGiveAZeroBottomStep",
                    [](GlyphTable& t, EditorState&, const fs::path&) {
                      for (int i = 0; i < GlyphTable::kCount; ++i) {
                        const auto baseline = static_cast<std::int16_t>(i % 5);
                        t.Set(i, {0.0, 0.0, 8, static_cast<std::int16_t>(20 - baseline), baseline});
                      }
                    },
                    {}, kFailed},
        FailureCase{"BottomBeyond16BitsInTheStatistics",
                    [](GlyphTable& t, EditorState&, const fs::path&) { t.At(3).height = 32767; t.At(3).baseline = 1; },
                    {}, kFailed},
        FailureCase{"HeightBeyond16BitsInTheLastRecord",
                    [](GlyphTable& t, EditorState&, const fs::path&) { t.At(105).height = 32767; t.At(105).baseline = -1; },
                    {}, kFailed},
        FailureCase{"BaselineMoveBeyond16Bits",
                    [](GlyphTable& t, EditorState& s, const fs::path&) {
                      t.At(50).baseline = 32700;
                      t.At(50).height = -32690;
                      s.BaselineAbs = "100";
                    },
                    {}, kFailed},
        FailureCase{"WidthBeyond16Bits", SetField(ParameterField::AddPixelsRight, "40000"), {}, kFailed}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tesnik
