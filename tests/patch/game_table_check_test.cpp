/*
 * Drives ForeignGameReason through a reader callback over an in-memory image and its size. The
 * generated game image, and that image with a built patch copied in, must both give an empty
 * reason. Each parameterized case starts from a fresh image, changes one thing and compares the
 * whole message.
 */
#include "patch/game_table_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/glyph_table.h"
#include "patch/patcher.h"
#include "tests/game_executable.h"

namespace tesnik {
namespace {

using testing::GameExecutableBytes;

std::string Reason(const std::vector<std::uint8_t>& file) {
  return ForeignGameReason(
      [&](std::uint64_t offset, std::span<std::uint8_t> out) {
        // A read that would run past the end reports failure instead of copying, so the check sees
        // a short file rather than reading outside the vector.
        if (offset + out.size() > file.size()) return false;
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
        return true;
      },
      file.size());
}

// Shared ending of the refusal messages in the cases below.
const std::string kAnotherBuild = "this looks like another build of tomb4.exe";

TEST(GameTableCheckTest, TheGamesOwnTableAndConstantsPass) { EXPECT_EQ(Reason(GameExecutableBytes()), ""); }

// What a patch writes over the game reads as the game's again, so a file is patched twice.
TEST(GameTableCheckTest, APatchedTablePasses) {
  GlyphTable table;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    // Values vary with the index: for i = 17, u is 16/255, v is 36/255, width 9, height 12 and y
    // offset -13.
    table.Set(i, {(i % 16) * 16 / 255.0, (i / 16) * 36 / 255.0, static_cast<std::int16_t>(6 + i % 7),
                  static_cast<std::int16_t>(10 + i % 5), static_cast<std::int16_t>(-13 + i % 17)});
  }
  ParameterTexts state;
  state.Resolution1 = "600";
  state.Resolution2 = "800";
  state.AddPixelsLeft = "2";
  std::vector<EncodingMessage> messages;
  std::vector<std::uint8_t> file = GameExecutableBytes();
  // Each run of the built patch is copied into the image at its own offset; messages collects what
  // BuildPatch reports.
  for (const PatchRun& run : PatchRuns(BuildPatch(table, state, messages))) {
    std::copy(run.bytes.begin(), run.bytes.end(), file.begin() + run.offset);
  }
  EXPECT_EQ(Reason(file), "");
}

struct ForeignCase {
  const char* name;
  void (*arrange)(std::vector<std::uint8_t>& file);
  std::string expected;
};

class ForeignGameTest : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignGameTest, IsRefusedSayingWhatWasFound) {
  std::vector<std::uint8_t> file = GameExecutableBytes();
  GetParam().arrange(file);
  EXPECT_EQ(Reason(file), GetParam().expected);
}

// Each message names where its region starts: the zero written at 0x0A728C, where the image holds
// 240, is reported at 0x0A7278, and the shade case sets the bottom shade of record 50 (table byte
// 815) to 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignGameTest,
    ::testing::Values(
        ForeignCase{"RandomBytes",
                    [](std::vector<std::uint8_t>& file) {
                      std::mt19937 random(36);
                      // The fixed seed makes the bytes repeatable, and starting at 2 keeps "MZ".
                      for (std::size_t i = 2; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(random());
                    },
                    "at 0x0ACD98 the bytes do not read as a character table: " + kAnotherBuild + "."},
        // Another build keeps the same table 16 bytes further on: it is named.
        ForeignCase{"TableShiftedBy16Bytes",
                    [](std::vector<std::uint8_t>& file) {
                      // Zeroing the first 16 bytes removes the first record from the expected
                      // place; the message names the new one, 0x0ACD98 + 16 = 0x0ACDA8.
                      std::fill_n(file.begin() + 0x0ACD98, 16, 0);
                      testing::PutGameTable(file, 0x0ACD98 + 16);
                    },
                    "at 0x0ACD98 the bytes do not read as a character table: " + kAnotherBuild +
                        " (a table of 106 records stands at 0x0ACDA8)."},
        ForeignCase{"AShadeTheGameCannotPick",
                    [](std::vector<std::uint8_t>& file) { file[0x0ACD98 + 16 * 50 + 15] = 16; },
                    "at 0x0ACD98 the bytes do not read as a character table: " + kAnotherBuild + "."},
        ForeignCase{"ASpacingThatIsNoNumber",
                    [](std::vector<std::uint8_t>& file) {
                      testing::PutSingle(file, 0x0A7278, std::numeric_limits<float>::quiet_NaN());
                    },
                    "at 0x0A7278 the text constants do not read as the game's: " + kAnotherBuild + "."},
        ForeignCase{"AZeroResolution",
                    [](std::vector<std::uint8_t>& file) { testing::PutSingle(file, 0x0A728C, 0.0f); },
                    "at 0x0A7278 the text constants do not read as the game's: " + kAnotherBuild + "."}),
    [](const ::testing::TestParamInfo<ForeignCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tesnik
