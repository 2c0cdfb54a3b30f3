#include "game/game_text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_string.h"
#include "tests/game/game_test_fonts.h"

namespace tesnik {
namespace {

using game_test::Fields;
using game_test::FontFor;
using game_test::Record;
using game_test::TableOf;

constexpr int kA = 32, kB = 33, kC = 34, kE = 68, kG = 70;
constexpr int kAcute = 59, kDiaeresis = 61, kDotlessI = 91, kUp = 98;

// On 640 x 480 in legacy mode (worked by hand: w x 1.248046875 and h, YOffset x 1.9958334,
// cut toward zero):  A  w' 12 h' 25 YOffset' -21   B  13 25 -21   e  11 17 -13
//                    acute  7 7 -7   diaeresis  8 5 -5   dotless i  6 17 -13   g  14 23 -13
GlyphTable TestTable() {
  return TableOf({{kA, Record(10, 13, -11, 100, 51)},
                  {kB, Record(11, 13, -11, 120, 51)},
                  {kE, Record(9, 9, -7)},
                  {kAcute, Record(6, 4, -4)},
                  {kDiaeresis, Record(7, 3, -3)},
                  {kDotlessI, Record(5, 9, -7)},
                  {kG, Record(12, 12, -7)},
                  {kUp, Record(24, 13, -10)}});
}

GameTextLayout LayOut(const std::u32string& typed, GameTextSettings settings = {}, GameScreen screen = {640, 480}) {
  return GameTextLayout(FontFor(TestTable(), Fields(), screen), EncodeTyped(typed).bytes, settings);
}

struct Box {
  int entry;
  GameRect screen;
  friend bool operator==(const Box&, const Box&) = default;
};

void PrintTo(const Box& box, std::ostream* out) {
  *out << "{" << box.entry << ", " << box.screen.left << ", " << box.screen.top << ", " << box.screen.right << ", "
       << box.screen.bottom << "}";
}

std::vector<Box> Boxes(const GameTextLayout& layout) {
  std::vector<Box> boxes;
  for (const GamePlacedGlyph& glyph : layout.Placements()) boxes.push_back({glyph.entry, glyph.screen});
  return boxes;
}

// A plain text starts at x = 8 with its first line's highest glyph at y = 8: for "A" the
// writing position is 8 + 21 = 29, and A covers 8..20 x 8..33.
struct PlainCase {
  const char* name;
  std::u32string typed;
  GameTextSettings settings;
  GameScreen screen;
  std::vector<Box> boxes;
};

class PlainText : public ::testing::TestWithParam<PlainCase> {};

INSTANTIATE_TEST_SUITE_P(
    Rules, PlainText,
    ::testing::Values(
        // A blank is 640 / 640 x 8 = 8 wide: the second A starts at 8 + 12 + 8.
        PlainCase{"blank", U"A A", {}, {640, 480}, {{kA, {8, 8, 20, 33}}, {kA, {28, 8, 40, 33}}}},
        // On 1920 x 1080 the blank is 24, A is 37 x 58 and 49 above the writing line.
        PlainCase{"wide blank", U"A A", {}, {1920, 1080}, {{kA, {8, 8, 45, 66}}, {kA, {69, 8, 106, 66}}}},
        // A tab is 40.
        PlainCase{"tab", U"A\tA", {}, {640, 480}, {{kA, {8, 8, 20, 33}}, {kA, {60, 8, 72, 33}}}},
        // One break: down by A's bottom 4, minus the next top -21, plus 2: 29 + 27 = 56.
        PlainCase{"line break", U"A\nB", {}, {640, 480}, {{kA, {8, 8, 20, 33}}, {kB, {8, 35, 21, 60}}}},
        // Two breaks: 16 down, the bottom forgotten, then 0 + 21 + 2: 29 + 16 + 23 = 68.
        PlainCase{"two breaks", U"A\n\nB", {}, {640, 480}, {{kA, {8, 8, 20, 33}}, {kB, {8, 47, 21, 72}}}},
        // A line of a tab alone reaches from -12 to 2: 29 + 4 + 12 + 2 = 47, then 47 + 2 + 21 + 2 = 72.
        PlainCase{"tab line", U"A\n\t\nB", {}, {640, 480}, {{kA, {8, 8, 20, 33}}, {kB, {8, 51, 21, 76}}}},
        // A line of a blank alone keeps the start values 1024 and -1024:
        // 29 + 4 - 1024 + 2 = -989, then -989 - 1024 + 21 + 2 = -1990.
        PlainCase{"blank line", U"A\n \nB", {}, {640, 480}, {{kA, {8, 8, 20, 33}}, {kB, {8, -2011, 21, -1986}}}},
        // é: e, then the acute at 20 + 11 / 2 - 3 = 22 written at 29 - 13 = 16, 7 higher still.
        PlainCase{"e acute", U"A\u00E9", {}, {640, 480},
                  {{kA, {8, 8, 20, 33}}, {kE, {20, 16, 31, 33}}, {kAcute, {22, 9, 29, 16}}}},
        // ï: dotless i, then the diaeresis at 20 + 6 / 2 - 3 = 20 written at 16, 5 higher.
        PlainCase{"i diaeresis", U"A\u00EF", {}, {640, 480},
                  {{kA, {8, 8, 20, 33}}, {kDotlessI, {20, 16, 26, 33}}, {kDiaeresis, {20, 11, 28, 16}}}},
        // Centred on 320: "AB" is 25 long, 25 >> 1 = 12.
        PlainCase{"centred", U"AB", {GameTextKind::Plain, GameAlignment::Centre}, {640, 480},
                  {{kA, {308, 8, 320, 33}}, {kB, {320, 8, 333, 33}}}},
        // Right-justified on 640 - 8: 632 - 25.
        PlainCase{"right", U"AB", {GameTextKind::Plain, GameAlignment::Right}, {640, 480},
                  {{kA, {607, 8, 619, 33}}, {kB, {619, 8, 632, 33}}}},
        // Small text: A advances 12 - 12 / 4 = 9 and a blank 6, but glyphs keep their size.
        PlainCase{"small", U"A A", {GameTextKind::Plain, GameAlignment::Left, 0, true}, {640, 480},
                  {{kA, {8, 8, 20, 33}}, {kA, {23, 8, 35, 33}}}},
        // Centred small text is measured with the full blank: 9 + 8 + 9 = 26, so 320 - 13.
        PlainCase{"small centred", U"A A", {GameTextKind::Plain, GameAlignment::Centre, 0, true}, {640, 480},
                  {{kA, {307, 8, 319, 33}}, {kA, {322, 8, 334, 33}}}},
        // A button byte: {Up} is byte 24, entry 98 (w 24 -> 29, YOffset -10 -> -19).
        PlainCase{"button", U"{Up}", {}, {640, 480}, {{kUp, {8, 8, 37, 33}}}}),
    [](const ::testing::TestParamInfo<PlainCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

TEST_P(PlainText, PlacesAsPrintString) {
  const PlainCase& c = GetParam();
  EXPECT_EQ(Boxes(LayOut(c.typed, c.settings, c.screen)), c.boxes);
}

TEST(GameTextLayout, AccentedLettersAddNoLength) {
  // GetStringLength skips the codes from 128 up: "Aé" measures 12, as "A" does.
  const GameTextLayout layout = LayOut(U"A\u00E9");
  EXPECT_EQ(layout.Lines()[0].length, 12);
  EXPECT_EQ(layout.Lines()[0].top, -21);
}

TEST(GameTextLayout, ListsTheLinesWithoutAGlyph) {
  struct Case {
    std::u32string typed;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {U"A\n \nB", {1}},
      {U"\nA", {0}},  // the empty first line's bottom -1024 moves the next line
      {U"A\n", {}},   // nothing follows the empty last line
      {U"A\n\n\nB", {}},
      {U"A\n\u00E9", {1}},  // an accented letter alone is not measured
      {U"\u00E9", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOut(c.typed).LinesWithoutGlyph(), c.lines);
  }
  EXPECT_TRUE(LayOut(U"A\n \nB", {GameTextKind::Menu}).LinesWithoutGlyph().empty());
}

// What each such line holds and what its missing extent moves: its own top moves it (and the
// lines after it) up, its bottom moves the lines after it.
TEST(GameTextLayout, SaysWhatALineWithoutAGlyphHoldsAndMoves) {
  struct Case {
    std::u32string typed;
    LineWithoutExtent expected;
  };
  const Case cases[] = {
      {U"A\n \nB", {1, true, false, false, false, {true, true}}},
      {U"A\n\u00E9 \u00E8", {1, true, false, true, true, {true, false}}},
      {U"A\n{Colour 3}\n\nB", {1, false, true, false, false, {true, false}}},  // an empty line forgets its bottom
      {U"\nA", {0, false, false, false, false, {false, true}}},
      {U"\u00E9\nA", {0, false, false, true, false, {false, true}}},
  };
  for (const Case& c : cases) {
    const std::vector<LineWithoutExtent> found = LayOut(c.typed).LinesWithoutExtent();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], c.expected) << found[0].line;
  }
  // The moves are about 1024 pixels each: "A\n \nB" puts B about 2048 above where "A\nA\nB" does.
  EXPECT_NEAR(LayOut(U"A\n \nB").Origins()[2].y - LayOut(U"A\nA\nB").Origins()[2].y, -2048, 60);
  EXPECT_NEAR(LayOut(U"A\n \u00E9").Origins()[1].y - LayOut(U"A\nA").Origins()[1].y, -1024, 60);
}

// The fields that square the factors keep the height field and give the width field in the
// fewest decimals for which the game's two singles come out equal.
TEST(GameFont, SquareResolutionMakesBothFactorsEqual) {
  struct Case {
    GameScreen screen;
    const char* height;
    const char* width;
  };
  const Case cases[] = {
      {{1920, 1080}, "600", "800"}, {{1280, 720}, "600", "800"}, {{1024, 768}, "600", "800"},
      {{640, 480}, "300", "1000"},  {{800, 600}, "599", "799"},
  };
  for (const Case& c : cases) {
    const GameFont before = FontFor(TestTable(), Fields(c.height, c.width), c.screen);
    const std::optional<ResolutionTexts> square = SquareResolution(before, c.height);
    ASSERT_TRUE(square.has_value()) << c.screen.width;
    EXPECT_EQ(square->height, c.height);
    const GameFont after = FontFor(TestTable(), Fields(square->height, square->width), c.screen);
    EXPECT_EQ(after.WidthScale(), after.HeightScale()) << c.screen.width << " x " << c.screen.height << ": " << square->width;
    EXPECT_EQ(after.HeightScale(), before.HeightScale());
    EXPECT_LE(square->width.size(), 11u) << square->width;  // at most six decimals
  }
  // Legacy mode's fields are the game's own: nothing to square.
  EXPECT_FALSE(SquareResolution(FontFor(TestTable(), Fields()), "240").has_value());
}

TEST(GameTextLayout, PlacesAMenuLikeTheTitleMenu) {
  // font_height = 479 x 0.075 -> 35; item k of 4 at 479 - (5 - k) x 35; A centred on 320 - 6.
  const GameTextLayout layout = LayOut(U"A\nB\nA\nB", {GameTextKind::Menu});
  const std::vector<LineOrigin> expected = {{314, 339}, {314, 374}, {314, 409}, {314, 444}};
  EXPECT_EQ(layout.Origins(), expected);
  EXPECT_EQ(Boxes(layout).back(), (Box{kB, {314, 423, 327, 448}}));
}

TEST(GameTextLayout, MenuLinesMoveWithTheSpacing) {
  ParameterTexts state = Fields();
  state.Spacing = "0.1";  // 47
  const GameTextLayout layout(FontFor(TestTable(), state), EncodeTyped(U"A\nB").bytes, {GameTextKind::Menu});
  EXPECT_EQ(layout.Origins()[0].y, 479 - 2 * 47);
  EXPECT_EQ(layout.Origins()[1].y, 479 - 47);
}

TEST(GameTextLayout, CompressesEveryY) {
  // x = (640 / 2) / 4 = 80; item 0 at 35 - 4 = 31, item 1 at 66. A: (31 - 21) x 0.75 = 7.5 -> 7
  // and (31 + 4) x 0.75 = 26.25 -> 26; B: 45 x 0.75 -> 33, 70 x 0.75 -> 52.
  const GameTextLayout layout = LayOut(U"A\nB", {GameTextKind::Compressed});
  const std::vector<Box> expected = {{kA, {80, 7, 92, 26}}, {kB, {80, 33, 93, 52}}};
  EXPECT_EQ(Boxes(layout), expected);
}

TEST(GameTextLayout, ShadesByColourAndRank) {
  const GameTextLayout layout = LayOut(U"{Colour 3}A\nB", {GameTextKind::Plain, GameAlignment::Left, 6});
  // The patch ranks A: top 0 (the lowest baseline), bottom (1 - -1) / (5 / 14) = 5.6 -> 6.
  ASSERT_EQ(layout.Font().Glyph(kA).topShade, 0);
  ASSERT_EQ(layout.Font().Glyph(kA).bottomShade, 6);
  const std::vector<GamePlacedGlyph> placed = layout.Placements();
  ASSERT_EQ(placed.size(), 2u);
  // Colour 3 runs from 128,0,0 to 64,0,0: step 6 is (64 x 6 >> 4) + (128 x 10 >> 4) = 104.
  EXPECT_EQ(placed[0].colour, 3);
  EXPECT_EQ(placed[0].top, (Rgb{128, 0, 0}));
  EXPECT_EQ(placed[0].bottom, (Rgb{104, 0, 0}));
  // The colour goes on to the next line of the same string...
  EXPECT_EQ(placed[1].colour, 3);
  // ...but every menu item starts from the starting colour.
  EXPECT_EQ(LayOut(U"{Colour 3}A\nB", {GameTextKind::Menu, GameAlignment::Left, 6}).Placements()[1].colour, 6);
}

TEST(GameTextLayout, TexturesAsDrawChar) {
  // A at canvas unit 100: u = 100 / 255, 100.39 texels; 12 x 512 / 640 = 9.6 texels wide.
  const GamePlacedGlyph a = LayOut(U"A").Placements()[0];
  EXPECT_NEAR(a.texture.left, 100.392f, 1e-3);
  EXPECT_NEAR(a.texture.right, 100.392f + 9.6f, 1e-3);
  EXPECT_NEAR(a.texture.top, 51.0f * 256 / 255, 1e-3);
  // 25 x 240 / 480 = 12.5 texels of the 13 cut.
  EXPECT_NEAR(a.texture.bottom - a.texture.top, 12.5f, 1e-3);

  // Custom mode spans R2 / W and R1 / H texels a pixel: at 800 x 600 with 600 and 800, A is
  // w' = trunc(10 x 799 / 800) = 9 pixels over 9 texels and h' = trunc(13 x 599 / 600) = 12
  // pixels over 12 texels.
  const GamePlacedGlyph custom =
      GameTextLayout(FontFor(TestTable(), Fields("600", "800"), {800, 600}), EncodeTyped(U"A").bytes, {})
          .Placements()[0];
  EXPECT_NEAR(custom.texture.right - custom.texture.left, 9.0f, 1e-3);
  EXPECT_NEAR(custom.texture.bottom - custom.texture.top, 12.0f, 1e-3);
}

TEST(GameTextLayout, ListsWhatTheGameCannotDraw) {
  std::string bytes = "AC";
  bytes += static_cast<char>(145);  // æ: a blank pair in the accent table
  bytes += static_cast<char>(12);   // colour 11: beyond the ten
  bytes += "A";
  bytes += static_cast<char>(200);  // above the accent codes
  bytes += static_cast<char>(145);
  const GameTextLayout layout(FontFor(TestTable(), Fields()), bytes, {});
  EXPECT_EQ(layout.UndrawableCodes(), (std::vector<std::uint8_t>{145, 12, 200}));
  EXPECT_EQ(layout.NotCut(), std::vector<int>{kC});
  const std::vector<GamePlacedGlyph> placed = layout.Placements();
  ASSERT_EQ(placed.size(), 3u);  // A, the uncut C as the game draws it, A
  EXPECT_FALSE(placed[2].knownColour);
  EXPECT_EQ(placed[2].colour, 11);
}

// What the game draws for 200 and how far it moves the pen are unknown: the line leaves a gap
// of a blank's width (PrintString's: 6 in small text), which GetStringLength does not measure,
// and the gap is as high as the line.
TEST(GameTextLayout, ARecordFromOutsideTheTableLeavesAGapOfABlank) {
  struct Case {
    GameScreen screen;
    bool small;
    int gap;
  };
  for (const Case& c : {Case{{640, 480}, false, 8}, Case{{640, 480}, true, 6}, Case{{1920, 1080}, false, 24},
                        Case{{1920, 1080}, true, 6}}) {
    SCOPED_TRACE(c.screen.width + (c.small ? 1 : 0));
    const GameFont font = FontFor(TestTable(), Fields(), c.screen);
    std::string bytes = "A";
    bytes += static_cast<char>(200);
    bytes += "A";
    const GameTextLayout layout(font, bytes, {GameTextKind::Plain, GameAlignment::Left, 0, c.small});
    const std::vector<GamePlacedGlyph> placed = layout.Placements();
    ASSERT_EQ(placed.size(), 2u);
    const int width = font.Glyph(kA).screenWidth;
    const int advance = c.small ? width - width / 4 : width;
    EXPECT_EQ(placed[1].screen.left, placed[0].screen.left + advance + c.gap);
    EXPECT_EQ(layout.Lines()[0].length, 2 * advance);
    std::vector<GamePlacedGap> gaps;
    layout.PlaceGaps(0, gaps);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0].screen.left, placed[0].screen.left + advance);
    EXPECT_EQ(gaps[0].screen.right, placed[1].screen.left);
    EXPECT_EQ(gaps[0].code, 200);
  }
}

TEST(GameTextLayout, AZeroByteEndsTheText) {
  const std::string bytes("A\0B", 3);
  EXPECT_EQ(GameTextLayout(FontFor(TestTable(), Fields()), bytes, {}).Placements().size(), 1u);
}

TEST(GameTextLayout, UpdateRedoesOnlyTheLinesOfAChangedEntry) {
  GlyphTable table = TestTable();
  const std::string bytes = EncodeTyped(U"AA\nAB\n\u00E9e\nA").bytes;
  GameTextLayout layout(FontFor(table, Fields()), bytes, {GameTextKind::Plain, GameAlignment::Centre});
  table.At(kB).width = 30;
  const GameFont changed = FontFor(table, Fields());
  const GameTextLayout::Changes changes = layout.Update(changed);
  EXPECT_EQ(changes.redone, std::vector<int>{1});
  EXPECT_FALSE(changes.listsChanged);  // B is still cut, every code still drawable
  const GameTextLayout fresh(changed, bytes, {GameTextKind::Plain, GameAlignment::Centre});
  EXPECT_EQ(layout.Lines(), fresh.Lines());
  EXPECT_EQ(layout.Placements(), fresh.Placements());

  // B no longer cut: the lists change, and say so.
  const GlyphEntry cutB = table.At(kB);
  table.Set(kB, GlyphEntry{});
  EXPECT_TRUE(layout.Update(FontFor(table, Fields())).listsChanged);
  EXPECT_EQ(layout.NotCut(), std::vector<int>{kB});
  table.Set(kB, cutB);
  EXPECT_TRUE(layout.Update(FontFor(table, Fields())).listsChanged);
  EXPECT_TRUE(layout.NotCut().empty());

  // The accent of é counts as used by its line.
  table.At(kAcute).width = 9;
  EXPECT_EQ(layout.Update(FontFor(table, Fields())).redone, std::vector<int>{2});
  // Another screen changes every size and the blank: every line again.
  EXPECT_EQ(layout.Update(FontFor(table, Fields(), {800, 600})).redone, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(layout.Placements(), GameTextLayout(FontFor(table, Fields(), {800, 600}), bytes,
                                                {GameTextKind::Plain, GameAlignment::Centre})
                                     .Placements());
  EXPECT_EQ(layout.LinesUsing(EntrySet().set(kE)), std::vector<int>{2});
}

// The game's own 106 records (canvas units of u and v, w, h, YOffset), as the game's text
// routine holds them; the patch gives them back byte for byte from a table cut this way.
constexpr int kGameRecords[106][5] = {
    {174, 52, 4, 13, -11}, {98, 58, 7, 5, -10}, {82, 26, 14, 12, -10}, {78, 38, 10, 14, -10},
    {214, 13, 15, 12, -9}, {40, 26, 14, 12, -10}, {158, 57, 5, 5, -11}, {204, 39, 6, 16, -12},
    {34, 40, 6, 16, -11}, {184, 59, 5, 5, -11}, {22, 40, 11, 11, -9}, {178, 59, 5, 5, -2},
    {106, 60, 8, 3, -4}, {114, 60, 5, 4, -2}, {212, 38, 9, 15, -12}, {88, 49, 10, 10, -8},
    {200, 55, 6, 10, -8}, {46, 52, 9, 10, -8}, {88, 38, 8, 11, -8}, {62, 40, 11, 11, -8},
    {142, 48, 9, 12, -9}, {232, 50, 9, 11, -9}, {120, 47, 9, 12, -9}, {22, 51, 9, 11, -9},
    {110, 49, 9, 11, -8}, {152, 57, 5, 9, -7}, {136, 57, 5, 10, -7}, {178, 40, 12, 10, -8},
    {210, 53, 11, 7, -7}, {240, 40, 12, 10, -8}, {12, 39, 10, 13, -11}, {66, 13, 16, 14, -10},
    {130, 13, 14, 13, -11}, {214, 25, 13, 13, -11}, {132, 35, 11, 13, -11}, {0, 26, 13, 13, -11},
    {14, 26, 13, 13, -11}, {66, 27, 12, 13, -11}, {182, 27, 12, 13, -11}, {200, 13, 14, 13, -11},
    {222, 54, 5, 13, -11}, {56, 52, 5, 16, -11}, {230, 15, 13, 13, -11}, {144, 35, 11, 13, -11},
    {48, 13, 18, 13, -11}, {144, 13, 14, 13, -11}, {54, 26, 12, 13, -11}, {200, 26, 12, 13, -11},
    {240, 0, 14, 15, -11}, {158, 13, 14, 13, -11}, {156, 35, 11, 13, -11}, {172, 13, 14, 13, -11},
    {98, 13, 15, 13, -11}, {82, 13, 15, 13, -11}, {24, 13, 23, 13, -11}, {186, 13, 13, 14, -11},
    {114, 13, 15, 13, -11}, {228, 28, 12, 13, -11}, {62, 60, 6, 4, -4}, {248, 59, 6, 4, -4},
    {88, 59, 8, 4, -4}, {142, 60, 7, 3, -3}, {120, 59, 8, 4, -4}, {242, 59, 5, 5, -11},
    {98, 49, 11, 9, -7}, {96, 35, 11, 14, -12}, {72, 52, 9, 9, -7}, {0, 39, 11, 12, -10},
    {164, 52, 9, 9, -7}, {168, 38, 10, 14, -12}, {120, 35, 12, 12, -7}, {108, 35, 11, 14, -12},
    {194, 27, 6, 12, -10}, {40, 51, 6, 16, -10}, {28, 26, 12, 14, -12}, {82, 52, 6, 13, -11},
    {96, 26, 18, 9, -7}, {152, 48, 12, 9, -7}, {62, 51, 10, 9, -7}, {244, 15, 11, 13, -7},
    {52, 39, 10, 13, -7}, {10, 52, 10, 9, -7}, {190, 52, 9, 9, -7}, {0, 51, 9, 11, -9},
    {178, 50, 11, 9, -7}, {130, 48, 12, 9, -7}, {132, 26, 18, 9, -7}, {242, 50, 11, 9, -7},
    {40, 38, 11, 13, -7}, {232, 41, 8, 9, -7}, {222, 41, 9, 13, -7}, {130, 57, 6, 9, -7},
    {194, 39, 10, 13, -10}, {32, 56, 5, 12, -10}, {0, 13, 24, 13, -10}, {192, 0, 24, 13, -10},
    {168, 0, 24, 13, -10}, {216, 0, 24, 13, -10}, {150, 26, 18, 9, -8}, {168, 26, 13, 12, -9},
    {114, 26, 18, 9, -8}, {240, 28, 13, 12, -9}, {0, 0, 41, 13, -10}, {84, 0, 41, 13, -10},
    {42, 0, 41, 13, -10}, {126, 0, 41, 13, -10},
};

TEST(GameTextLayout, SetsTheGamesOwnFontAsTheGame) {
  GlyphTable table;
  for (int entry = 0; entry < 106; ++entry) {
    const int* r = kGameRecords[entry];
    table.Set(entry, Record(r[2], r[3], r[4], r[0], r[1]));
  }
  const GameFont font = FontFor(table, Fields());
  for (int entry = 0; entry < 106; ++entry) {
    const GameGlyph& glyph = font.Glyph(entry);
    EXPECT_EQ(glyph.width, kGameRecords[entry][2]) << entry;
    EXPECT_EQ(glyph.height, kGameRecords[entry][3]) << entry;
    EXPECT_EQ(glyph.yOffset, kGameRecords[entry][4]) << entry;
    // The patch writes x and y rounded to 6 places, as the game's own table has them.
    EXPECT_NEAR(glyph.u * 255, kGameRecords[entry][0], 2e-4) << entry;
    EXPECT_NEAR(glyph.v * 255, kGameRecords[entry][1], 2e-4) << entry;
  }
  // Worked by hand on 640 x 480: "b" reaches highest, YOffset -12 -> -23, so the writing
  // position is 8 + 23 = 31; T is 16 wide (w 13), a blank 8; every glyph here ends at 35.
  const GameTextLayout layout(font, EncodeTyped(U"Tomb Raider IV?").bytes, {});
  const std::vector<Box> expected = {
      {51, {8, 10, 25, 35}},    {78, {25, 18, 37, 35}},   {76, {37, 18, 59, 35}},   {65, {59, 8, 72, 35}},
      {49, {80, 10, 97, 35}},   {64, {97, 18, 110, 35}},  {72, {110, 12, 117, 35}}, {67, {117, 12, 130, 35}},
      {68, {130, 18, 141, 35}}, {81, {141, 18, 153, 35}}, {40, {161, 10, 167, 35}}, {53, {167, 10, 185, 35}},
      {30, {185, 10, 197, 35}},
  };
  EXPECT_EQ(Boxes(layout), expected);
}

}  // namespace
}  // namespace tesnik
