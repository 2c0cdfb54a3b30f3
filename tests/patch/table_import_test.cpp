/*
 * Checks that a glyph table and its parameter texts, once patched into a program file, can be read
 * back by ImportTable. PatchedBytes makes a file of kFileSize zero bytes that begins with "MZ",
 * runs BuildPatch and lays each PatchRun over it at its offset. ImportTable then gets that file
 * with the same left, right and baseline texts the patch used. The tests cover round trips of
 * random tables, the clamping and listing of an x value beyond the canvas, and the refusal of a
 * file one byte short of kFileSize.
 */
#include "patch/table_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "patch/patcher.h"

namespace tesnik {
namespace {

constexpr std::size_t kFileSize = 709688;

// The file as the patch leaves it: a blank program with the patch's runs laid over it.
Bytes PatchedBytes(const GlyphTable& table, const ParameterTexts& state) {
  Bytes bytes(kFileSize, 0);
  bytes[0] = 'M';
  bytes[1] = 'Z';
  std::vector<EncodingMessage> messages;
  // Runs are copied in order over the blank bytes at their own offsets, so where two runs overlap
  // the later one wins.
  for (const PatchRun& run : PatchRuns(BuildPatch(table, state, messages))) {
    std::copy(run.bytes.begin(), run.bytes.end(), bytes.begin() + run.offset);
  }
  // The values made here are all expected to encode silently, so any encoding message fails the
  // calling test.
  EXPECT_TRUE(messages.empty());
  return bytes;
}

// Random tables and fields, both resolution modes: patched and read back, every entry whose
// left edge the patch kept comes back exactly, and the rest are listed.
TEST(TableImportTest, APatchedTableComesBackInBothResolutionModes) {
  std::mt19937 random(20240515);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int round = 0; round < 300; ++round) {
    ParameterTexts state;
    // Even rounds use the fixed texts 240 and 512 and odd rounds use random resolutions, which
    // gives each mode 150 of the 300 rounds.
    const bool legacy = round % 2 == 0;
    state.Resolution1 = legacy ? "240" : IntText(between(1, 4000));
    state.Resolution2 = legacy ? "512" : IntText(between(1, 4000));
    state.Spacing = SingleText(std::uniform_real_distribution<float>(0.0f, 2.0f)(random));
    state.SquashedTextFactor = SingleText(std::uniform_real_distribution<float>(0.0f, 2.0f)(random));
    state.AddPixelsLeft = IntText(between(0, 4));
    state.AddPixelsRight = IntText(between(0, 4));
    state.BaselineAbs = IntText(between(-20, 20));
    const int addLeft = static_cast<int>(StrictParse(state.AddPixelsLeft));

    GlyphTable table;
    std::set<int> clampedOrAmbiguous;
    for (int i = 0; i < GlyphTable::kCount; ++i) {
      const int x = between(0, 255);
      // With addLeft 2, an x of 0, 1 or 2 units is listed as inexact: 0 and 1 are cut by the clamp
      // and 2 is exact yet still listed, as the checks below expect.
      if (addLeft > 0 && x <= addLeft) clampedOrAmbiguous.insert(i);
      table.Set(i, {x / 255.0, between(0, 255) / 255.0, static_cast<std::int16_t>(between(1, 80)),
                    static_cast<std::int16_t>(between(1, 80)), static_cast<std::int16_t>(between(-40, 40))});
    }
    const ImportedTable imported =
        ImportTable(PatchedBytes(table, state), state.AddPixelsLeft, state.AddPixelsRight, state.BaselineAbs);

    EXPECT_EQ(imported.texts.Resolution1, state.Resolution1);
    EXPECT_EQ(imported.texts.Resolution2, state.Resolution2);
    EXPECT_EQ(imported.texts.Spacing, state.Spacing);
    EXPECT_EQ(imported.texts.SquashedTextFactor, state.SquashedTextFactor);
    // Only the number of listed entries is compared here, not their wording.
    EXPECT_EQ(imported.inexact.size(), clampedOrAmbiguous.size()) << round;
    for (int i = 0; i < GlyphTable::kCount; ++i) {
      const GlyphEntry& back = imported.table.At(i);
      const GlyphEntry& original = table.At(i);
      if (clampedOrAmbiguous.count(i) == 0) {
        ASSERT_EQ(back, original) << "round " << round << " character " << i;
      } else {
        // An edge at AL units is exact; one cut off by the clamp is read at AL units.
        EXPECT_EQ(back.x, addLeft / 255.0);
        EXPECT_EQ(back.y, original.y);
        EXPECT_EQ(back.height, original.height);
        EXPECT_EQ(back.baseline, original.baseline);
        // An edge exactly at addLeft units comes back whole even though it is listed.
        if (original.x == addLeft / 255.0) EXPECT_EQ(back, original);
      }
    }
  }
}

TEST(TableImportTest, ValuesOutsideTheCanvasAreListedAndClamped) {
  GlyphTable table;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    table.Set(i, {0.0, 0.0, 5, static_cast<std::int16_t>(10 + i % 3), static_cast<std::int16_t>(i % 4)});
  }
  // 300 units lies past the 255 of the canvas; every other entry sits at x 0, which a left edge of
  // "0" does not clamp, so exactly one entry is listed.
  table.At(4).x = 300 / 255.0;
  ParameterTexts state;
  const ImportedTable imported = ImportTable(PatchedBytes(table, state), "0", "0", "0");
  ASSERT_EQ(imported.inexact.size(), 1u);
  EXPECT_EQ(imported.inexact[0], "character 4: x 300 lies outside the canvas; read as 255");
  // 1.0 is 255 of 255 units, the far edge of the canvas.
  EXPECT_EQ(imported.table.At(4).x, 1.0);
}

TEST(TableImportTest, AFileShorterThanTheTableIsRefused) {
  // Even a single missing byte must raise std::runtime_error instead of reading a partial table.
  EXPECT_THROW(ImportTable(Bytes(kFileSize - 1, 0), "0", "0", "0"), std::runtime_error);
}

}  // namespace
}  // namespace tesnik
