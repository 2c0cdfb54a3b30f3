/*
 * Checks how BuildGameFont turns a glyph table and the resolution parameter texts into a GameFont
 * for one screen: each glyph's record as read, its screen size after scaling and truncation, the
 * blank width and the font height. Tables and texts come from the game_test helpers. FontFor
 * throws when no font results, so most tests assume a successful build, and the failure reasons
 * are checked through BuildGameFont itself. The later tests check that ChangedEntries names only
 * differing entries, that RebuildGameFont after one edit equals a whole build, and the game's
 * truncation helpers.
 */
#include "game/game_font.h"

#include <gtest/gtest.h>

#include "tests/game/game_test_fonts.h"

namespace tesnik {
namespace {

using game_test::Fields;
using game_test::FontFor;
using game_test::Record;
using game_test::TableOf;

// Entry 32 ("A") has the record w 10, h 13, YOffset -11; the others are uncut.
struct ScalingCase {
  // The screen the font is built for; resolution1 and resolution2 go into Fields, so "240" and
  // "512" are expected to give Legacy mode and the other pairs Custom mode.
  GameScreen screen;
  const char* resolution1;
  const char* resolution2;
  ResolutionMode mode;
  int width;  // w', h', YOffset'
  int height;
  int yOffset;
  // Expected BlankWidth and FontHeight, which do not depend on entry 32.
  int blank;
  int fontHeight;
};

class GameFontScaling : public ::testing::TestWithParam<ScalingCase> {};

// Worked by hand: 639 x 1/512 = 1.248046875 and 10 x 1.248... = 12.48 -> 12; 479 x the
// single 1/240 (0x3B888889) = 1.9958334 and 13 x 1.99... = 25.95 -> 25, -11 x 1.99... =
// -21.95 -> -21 (toward zero); a blank 640 / 640 x 8 = 8; font_height 479 x 0.075 = 35.9 -> 35.
INSTANTIATE_TEST_SUITE_P(
    ScreensAndModes, GameFontScaling,
    ::testing::Values(
        ScalingCase{{640, 480}, "240", "512", ResolutionMode::Legacy, 12, 25, -21, 8, 35},
        // 1919 / 512 = 3.748 -> 37; 1079 / 240 = 4.4958: 58.4 -> 58, -49.5 -> -49; 1920 / 80 = 24.
        ScalingCase{{1920, 1080}, "240", "512", ResolutionMode::Legacy, 37, 58, -49, 24, 80},
        // 639 / 640 = 0.998: 9.98 -> 9; 479 / 480 = 0.9979: 12.97 -> 12, -10.98 -> -10.
        ScalingCase{{640, 480}, "480", "640", ResolutionMode::Custom, 9, 12, -10, 8, 35},
        // 1919 / 640 = 2.998: 29.98 -> 29; 1079 / 480 = 2.248: 29.2 -> 29, -24.7 -> -24.
        ScalingCase{{1920, 1080}, "480", "640", ResolutionMode::Custom, 29, 29, -24, 24, 80},
        // 1024 / 640 x 8 = 12.8 -> 12: a blank is cut down too.
        ScalingCase{{1024, 768}, "240", "512", ResolutionMode::Legacy, 19, 41, -35, 12, 57}));

TEST_P(GameFontScaling, ScalesAndTruncatesAsInitFont) {
  const ScalingCase& c = GetParam();
  // Only entry 32 is cut. Record stores w - 1 and h - 1, and the glyph must read back 10, 13 and
  // -11 whatever the screen.
  const GameFont font = FontFor(TableOf({{32, Record(10, 13, -11)}}), Fields(c.resolution1, c.resolution2), c.screen);
  EXPECT_EQ(font.Mode(), c.mode);
  const GameGlyph& glyph = font.Glyph(32);
  EXPECT_EQ(glyph.width, 10);
  EXPECT_EQ(glyph.height, 13);
  EXPECT_EQ(glyph.yOffset, -11);
  EXPECT_EQ(glyph.screenWidth, c.width);
  EXPECT_EQ(glyph.screenHeight, c.height);
  EXPECT_EQ(glyph.screenYOffset, c.yOffset);
  EXPECT_EQ(font.BlankWidth(), c.blank);
  EXPECT_EQ(font.FontHeight(), c.fontHeight);
}

// Each reciprocal is compared as an exact single, either directly or by its bit pattern, so that a
// value merely close to it fails.
TEST(GameFont, UsesTheReciprocalsThePatchWrites) {
  const GlyphTable table = TableOf({{32, Record(10, 13, -11)}});
  const GameFont legacy = FontFor(table, Fields());
  EXPECT_EQ(legacy.WidthReciprocal(), 1.0f / 512.0f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(legacy.HeightReciprocal()), 0x3B888889u);
  const GameFont custom = FontFor(table, Fields("600", "800"));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(custom.WidthReciprocal()), 0x3AA3D70Au);   // 1/800
  EXPECT_EQ(std::bit_cast<std::uint32_t>(custom.HeightReciprocal()), 0x3ADA740Eu);  // 1/600
}

TEST(GameFont, ReadsTheRecordAsThePatchWritesIt) {
  // Parameter texts stay strings here, and the font parses them.
  ParameterTexts state = Fields();
  state.AddPixelsLeft = "2";
  state.AddPixelsRight = "1";
  state.BaselineAbs = "-3";
  state.Spacing = "0.1";
  state.SquashedTextFactor = "0.5";
  // Entry 5 starts at unit 1: two pixels to the left clamp x to 0 and leave the width alone.
  const GameFont font =
      FontFor(TableOf({{4, Record(10, 13, -11, 100, 51)}, {5, Record(10, 13, -5, 1, 0)}}), state);
  // Entry 4 sits at unit 100. Two added pixels on the left move u back to 98 / 255, and both sides
  // widen it: 10 + 1 + 2 = 13.
  const GameGlyph& moved = font.Glyph(4);
  EXPECT_NEAR(moved.u, (100 - 2) / 255.0, 1e-6);
  EXPECT_NEAR(moved.v, 51 / 255.0, 1e-6);
  EXPECT_EQ(moved.width, 10 + 1 + 2);
  EXPECT_EQ(moved.height, 13);
  // BaselineAbs -3 is added to the record's YOffset.
  EXPECT_EQ(moved.yOffset, -11 - 3);
  EXPECT_EQ(moved.topShade, 0);  // the lowest baseline of the table
  EXPECT_TRUE(moved.cut);
  const GameGlyph& clamped = font.Glyph(5);
  EXPECT_EQ(clamped.u, 0.0f);
  EXPECT_EQ(clamped.width, 10 + 1);
  // Entry 6 was never set, so it stays uncut.
  EXPECT_FALSE(font.Glyph(6).cut);
  EXPECT_EQ(font.FontHeight(), 47);  // 479 x 0.1
  EXPECT_EQ(font.CompressedFactor(), 0.5f);
}

// Every case must produce no font, and the failure text must contain its reason. BuildGameFont is
// called directly because FontFor would throw.
TEST(GameFont, GivesTheReasonWhenThereIsNoFont) {
  const GlyphTable table = TableOf({{32, Record(10, 13, -11)}});
  struct Case {
    GlyphTable table;
    ParameterTexts state;
    GameScreen screen;
    const char* reason;
  };
  const Case cases[] = {
      {GlyphTable{}, Fields(), {640, 480}, "all characters have the same baseline"},
      {table, Fields("0", "512"), {640, 480}, "height resolution '0'"},
      {table, Fields("240", "wide"), {640, 480}, "width resolution 'wide'"},
      {table, Fields(), {0, 480}, "A screen of 0 x 480 pixels"},
      {table, Fields(), {640, 40000}, "A screen of 640 x 40000 pixels"},
  };
  for (const Case& c : cases) {
    const GameFontResult result = BuildGameFont(c.table, c.state, c.screen);
    EXPECT_FALSE(result.font.has_value()) << c.reason;
    EXPECT_NE(result.failure.find(c.reason), std::string::npos) << result.failure;
  }
}

// Widening entry 33 leaves every baseline and height as it was, so only bit 33 may be set. A font
// compared with itself gives an empty set.
TEST(GameFont, ChangedEntriesNamesOnlyWhatDiffers) {
  GlyphTable table = TableOf({{32, Record(10, 13, -11)}, {33, Record(9, 13, -11)}, {40, Record(5, 10, -8)}});
  const GameFont before = FontFor(table, Fields());
  table.At(33).width = 20;  // no baseline or height moves: no rank changes
  const GameFont after = FontFor(table, Fields());
  EntrySet expected;
  expected.set(33);
  EXPECT_EQ(before.ChangedEntries(after), expected);
  EXPECT_TRUE(before.ChangedEntries(before).none());
}

// A font remade after one entry changed equals the font built from the whole patch, whether
// the change leaves every other record alone or moves the ranks of all of them.
TEST(GameFont, RebuildAfterOneEntryEqualsTheWholeBuild) {
  // Three cut entries with different baselines and heights, so that some edits can change the
  // ranks of the others.
  const GlyphTable start =
      TableOf({{32, Record(10, 13, -11, 20, 30)}, {33, Record(9, 13, -9)}, {40, Record(5, 10, -8)}});
  struct Case {
    const char* change;
    int entry;
    // Edits the copied table and texts in place; entry is the one handed to RebuildGameFont as
    // changed.
    void (*apply)(GlyphTable&, ParameterTexts&);
  };
  const Case cases[] = {
      {"a wider glyph", 33, [](GlyphTable& t, ParameterTexts&) { t.At(33).width = 20; }},
      {"a move on the canvas", 32, [](GlyphTable& t, ParameterTexts&) { t.At(32).x = 40 / 255.0; }},
      {"a new lowest baseline", 40, [](GlyphTable& t, ParameterTexts&) { t.At(40).baseline = -30; }},
      {"a new highest bottom", 33, [](GlyphTable& t, ParameterTexts&) { t.At(33).height = 40; }},
      {"a newly cut entry", 50, [](GlyphTable& t, ParameterTexts&) { t.Set(50, Record(6, 7, -5)); }},
      {"an entry left uncut", 40, [](GlyphTable& t, ParameterTexts&) { t.Set(40, GlyphEntry{}); }},
      {"a parameter text as well", 33,
       [](GlyphTable& t, ParameterTexts& s) {
         // Changes a parameter text as well as the entry, so the rebuild has to pick up more than
         // entry 33's record.
         t.At(33).width = 3;
         s.AddPixelsLeft = "2";
       }},
      {"a record the patch refuses", 33, [](GlyphTable& t, ParameterTexts&) { t.At(33).width = 32767; }},
  };
  // Both screens are tried because the screen sizes and the blank depend on the screen.
  for (const GameScreen screen : {GameScreen{640, 480}, GameScreen{1920, 1080}}) {
    for (const Case& c : cases) {
      GlyphTable table = start;
      ParameterTexts state = Fields();
      const GameFont before = FontFor(table, state, screen);
      c.apply(table, state);
      // Both the optional font and the failure text are compared, so a refused record must fail
      // with the same reason in both paths.
      const GameFontResult rebuilt = RebuildGameFont(before, table, state, c.entry);
      const GameFontResult whole = BuildGameFont(table, state, screen);
      EXPECT_EQ(rebuilt.font, whole.font) << c.change;
      EXPECT_EQ(rebuilt.failure, whole.failure) << c.change;
    }
  }
}

// GameTruncate cuts toward zero, and a value beyond the int32 range gives int32 min. GameShort
// keeps 16 bits: 70000 - 65536 = 4464.
TEST(GameFont, CutsLikeTheGame) {
  EXPECT_EQ(GameTruncate(-21.95f), -21);
  EXPECT_EQ(GameTruncate(3e9f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(GameShort(70000), 70000 - 65536);
  EXPECT_EQ(GameShort(-1), -1);
}

}  // namespace
}  // namespace tesnik
