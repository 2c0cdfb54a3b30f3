// Setting sample text with the table: positions worked out by hand from a small table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/glyph_catalogue.h"
#include "core/glyph_table.h"
#include "ui/preview/text_layout.h"

namespace tesnik {
namespace {

constexpr int kA = 32;
constexpr int kB = 33;
constexpr int kG = 70;
constexpr int kI = 72;
constexpr int kCross = 94;

// Cut entries (B = 0, no added pixels):
//   A: x 10, y 20, width 5 -> drawn 6, height 9 -> 10, baseline -17 -> top -17+7 = -10, bottom 0
//   i: x 40, y 20, width 1 -> drawn 2, height 9 -> 10, baseline -17 -> top -10, bottom 0
//   g: x 50, y 30, width 6 -> drawn 7, height 11 -> 12, baseline -15 -> top -8, bottom 4
//   {Cross}: x 60, y 0, width 8 -> drawn 9, height 9 -> 10, baseline -17 -> top -10, bottom 0
// Line extent -10..4: line height 14, first writing line at 10. Average drawn width
// (6 + 2 + 7 + 9) / 4 = 6. Everything else, B included, is uncut.
GlyphTable SmallTable() {
  GlyphTable table;
  table.Set(kA, {10 / 255.0, 20 / 255.0, 5, 9, -17});
  table.Set(kI, {40 / 255.0, 20 / 255.0, 1, 9, -17});
  table.Set(kG, {50 / 255.0, 30 / 255.0, 6, 11, -15});
  table.Set(kCross, {60 / 255.0, 0.0, 8, 9, -17});
  return table;
}

void ExpectRect(const LayoutRect& actual, const LayoutRect& expected, const std::string& what) {
  EXPECT_NEAR(actual.left, expected.left, 1e-9) << what << " left";
  EXPECT_NEAR(actual.top, expected.top, 1e-9) << what << " top";
  EXPECT_NEAR(actual.width, expected.width, 1e-9) << what << " width";
  EXPECT_NEAR(actual.height, expected.height, 1e-9) << what << " height";
}

struct ExpectedGlyph {
  int index;
  LayoutRect source;
  LayoutRect destination;
  int line;
};

struct PlacementCase {
  const char* name;
  std::u32string text;
  LayoutParameters parameters;
  std::vector<ExpectedGlyph> glyphs;
  std::vector<double> writingLines;
  double width;
  double height;
};

LayoutParameters Fields(std::string left, std::string right, std::string baseline) {
  LayoutParameters p;
  p.addPixelsLeft = std::move(left);
  p.addPixelsRight = std::move(right);
  p.baselineAbs = std::move(baseline);
  return p;
}

LayoutParameters SpaceOf(double width) {
  LayoutParameters p;
  p.spaceWidth = width;
  return p;
}

const std::vector<PlacementCase> kPlacementCases = {
    {"PenAdvancesByDrawnWidth", U"Ai", {},
     {{kA, {10, 20, 6, 10}, {0, 0, 6, 10}, 0}, {kI, {40, 20, 2, 10}, {6, 0, 2, 10}, 0}},
     {10}, 8, 14},
    // A descender hangs below the writing line: top 10 - 8 = 2.
    {"DescenderBelowWritingLine", U"gA", {},
     {{kG, {50, 30, 7, 12}, {0, 2, 7, 12}, 0}, {kA, {10, 20, 6, 10}, {7, 0, 6, 10}, 0}},
     {10}, 13, 14},
    // The default space is the drawn width of "i": 2.
    {"SpaceIsTheWidthOfI", U"A i", {},
     {{kA, {10, 20, 6, 10}, {0, 0, 6, 10}, 0}, {kI, {40, 20, 2, 10}, {8, 0, 2, 10}, 0}},
     {10}, 10, 14},
    {"SpaceWidthChosen", U"A  i", SpaceOf(5),
     {{kA, {10, 20, 6, 10}, {0, 0, 6, 10}, 0}, {kI, {40, 20, 2, 10}, {16, 0, 2, 10}, 0}},
     {10}, 18, 14},
    // Second writing line at 10 + 14 = 24; g's top 24 - 8 = 16.
    {"LineBreak", U"Ai\ng", {},
     {{kA, {10, 20, 6, 10}, {0, 0, 6, 10}, 0},
      {kI, {40, 20, 2, 10}, {6, 0, 2, 10}, 0},
      {kG, {50, 30, 7, 12}, {0, 16, 7, 12}, 1}},
     {10, 24}, 8, 28},
    {"CarriageReturnLineFeedIsOneBreak", U"A\r\ng", {},
     {{kA, {10, 20, 6, 10}, {0, 0, 6, 10}, 0}, {kG, {50, 30, 7, 12}, {0, 16, 7, 12}, 1}},
     {10, 24}, 7, 28},
    {"EmptyLinesKeepTheirHeight", U"A\n\ng", {},
     {{kA, {10, 20, 6, 10}, {0, 0, 6, 10}, 0}, {kG, {50, 30, 7, 12}, {0, 30, 7, 12}, 2}},
     {10, 24, 38}, 7, 42},
    // AL 1, AR 2: source starts 1 left, drawn widths A 5+1+3 = 9, i 1+1+3 = 5, and the
    // default space follows: 5.
    {"AddedPixelsWidenEveryGlyph", U"Ai i", Fields("1", "2", "0"),
     {{kA, {9, 20, 9, 10}, {0, 0, 9, 10}, 0},
      {kI, {39, 20, 5, 10}, {9, 0, 5, 10}, 0},
      {kI, {39, 20, 5, 10}, {19, 0, 5, 10}, 0}},
     {10}, 24, 14},
    // B 3: tops A -17+3+7 = -7, g -15+3+7 = -5 (bottom 7): extent -7..7, writing line at 7.
    {"BaselineMoveShiftsEveryGlyph", U"Ag", Fields("0", "0", "3"),
     {{kA, {10, 20, 6, 10}, {0, 0, 6, 10}, 0}, {kG, {50, 30, 7, 12}, {6, 2, 7, 12}, 0}},
     {7}, 13, 14},
    {"FieldsThatAreNoNumberCountZero", U"Ai", Fields("x", "", "--"),
     {{kA, {10, 20, 6, 10}, {0, 0, 6, 10}, 0}, {kI, {40, 20, 2, 10}, {6, 0, 2, 10}, 0}},
     {10}, 8, 14},
    {"LeadingNumberOfAFieldIsRead", U"A", Fields(" 2px", "1,5", "0"),
     {{kA, {8, 20, 9, 10}, {0, 0, 9, 10}, 0}},
     {10}, 9, 14},
    // AL -4: A's drawn width 5+1-4 = 2, i's 1+1-4 = -2; the pen ends at 0 again.
    {"NegativeAddedPixelsNarrowGlyphs", U"Ai", Fields("-4", "0", "0"),
     {{kA, {14, 20, 2, 10}, {0, 0, 2, 10}, 0}, {kI, {44, 20, -2, 10}, {2, 0, -2, 10}, 0}},
     {10}, 2, 14},
    {"BraceNameTypesAnEntry", U"A{Cross}i", {},
     {{kA, {10, 20, 6, 10}, {0, 0, 6, 10}, 0},
      {kCross, {60, 0, 9, 10}, {6, 0, 9, 10}, 0},
      {kI, {40, 20, 2, 10}, {15, 0, 2, 10}, 0}},
     {10}, 17, 14},
    {"BraceNameIgnoresCase", U"{cross}", {}, {{kCross, {60, 0, 9, 10}, {0, 0, 9, 10}, 0}}, {10}, 9, 14},
    {"EmptyText", U"", {}, {}, {10}, 0, 14},
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, MatchesTheHandWorkedLayout) {
  const PlacementCase& c = GetParam();
  const TextLayout layout = LayOutText(c.text, SmallTable(), c.parameters);
  ASSERT_EQ(layout.glyphs.size(), c.glyphs.size());
  for (std::size_t k = 0; k < c.glyphs.size(); ++k) {
    const std::string what = "glyph " + std::to_string(k);
    EXPECT_EQ(layout.glyphs[k].index, c.glyphs[k].index) << what;
    EXPECT_EQ(layout.glyphs[k].line, c.glyphs[k].line) << what;
    ExpectRect(layout.glyphs[k].source, c.glyphs[k].source, what + " source");
    ExpectRect(layout.glyphs[k].destination, c.glyphs[k].destination, what + " destination");
  }
  EXPECT_EQ(layout.writingLines, c.writingLines);
  EXPECT_DOUBLE_EQ(layout.width, c.width);
  EXPECT_DOUBLE_EQ(layout.height, c.height);
  EXPECT_TRUE(layout.missing.empty());
  EXPECT_TRUE(layout.notInTable.empty());
  EXPECT_TRUE(layout.notCut.empty());
}

INSTANTIATE_TEST_SUITE_P(TextLayout, Placement, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutMissing, BoxesOfTheAverageWidthStandOnTheWritingLineAndAreListedOnce) {
  // "[" is not in the table, B is not cut: boxes 6 wide (the average) from the line top 0
  // down to the writing line at 10.
  const TextLayout layout = LayOutText(U"A[B[B\ni", SmallTable(), {});
  ASSERT_EQ(layout.missing.size(), 4u);
  const double lefts[] = {6, 12, 18, 24};
  for (std::size_t k = 0; k < 4; ++k) {
    ExpectRect(layout.missing[k].destination, {lefts[k], 0, 6, 10}, "box " + std::to_string(k));
    EXPECT_EQ(layout.missing[k].line, 0);
  }
  EXPECT_EQ(layout.missing[0].index, std::nullopt);
  EXPECT_EQ(layout.missing[1].index, kB);
  EXPECT_EQ(layout.notInTable, std::vector<std::string>{"["});
  EXPECT_EQ(layout.notCut, std::vector<std::string>{"B"});
  // The pen goes on after the boxes; the next line starts afresh.
  ExpectRect(layout.glyphs.back().destination, {0, 14, 2, 10}, "i on line 1");
  EXPECT_DOUBLE_EQ(layout.width, 30);
}

TEST(TextLayoutMissing, ListsNameEachCharacterAsTypedInOrderOfFirstAppearance) {
  const TextLayout layout =
      LayOutText(U"_{Square}\u00B4]{}\u0131{Nope}\t{Square}", SmallTable(), {});
  EXPECT_EQ(layout.notCut, (std::vector<std::string>{"{Square}", "\u00B4", "\u0131", "N", "o", "p", "e"}));
  EXPECT_EQ(layout.notInTable, (std::vector<std::string>{"_", "]", "{", "}", "U+0009"}));
}

TEST(TextLayoutMissing, WithNothingCutLinesAndBoxesTakeTheFallbackSizes) {
  // Line height 16, boxes 8 wide from the top to the writing line at 16; the default space
  // of an uncut "i" is a box's width.
  const TextLayout layout = LayOutText(U"A i", GlyphTable{}, {});
  ASSERT_EQ(layout.missing.size(), 2u);
  ExpectRect(layout.missing[0].destination, {0, 0, 8, 16}, "A");
  ExpectRect(layout.missing[1].destination, {16, 0, 8, 16}, "i");
  EXPECT_EQ(layout.writingLines, std::vector<double>{16});
  EXPECT_DOUBLE_EQ(layout.width, 24);
  EXPECT_DOUBLE_EQ(layout.height, 16);
  EXPECT_EQ(layout.notCut, (std::vector<std::string>{"A", "i"}));
}

TEST(TextLayoutMissing, HugeFieldsKeepEverySizeFinite) {
  const TextLayout layout = LayOutText(U"AiAi\ng", SmallTable(), Fields("1e308", "-1e308", "9e99"));
  EXPECT_TRUE(std::isfinite(layout.width));
  EXPECT_TRUE(std::isfinite(layout.height));
  for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_TRUE(std::isfinite(glyph.destination.left));
}

TEST(TextLayoutHitTest, FindsTheGlyphOrUncutEntryUnderAPoint) {
  // A 0..6, i 6..8, B's box 8..14 (rows 0..10), "[" box 14..20.
  const TextLayout layout = LayOutText(U"AiB[", SmallTable(), {});
  const struct {
    double x, y;
    std::optional<int> index;
  } points[] = {
      {0, 0, kA}, {5.9, 9.9, kA}, {6, 5, kI}, {7.5, 0.5, kI}, {8, 5, kB}, {13.9, 9.9, kB},
      {3, 10, std::nullopt},  // below A's last row
      {16, 5, std::nullopt},  // not in the table: nothing to jump to
      {21, 5, std::nullopt}, {-1, 5, std::nullopt},
  };
  for (const auto& p : points) {
    EXPECT_EQ(layout.GlyphAt(p.x, p.y), p.index) << p.x << "," << p.y;
  }
}

TEST(EntryOfCharacter, EveryCaptionThatIsACharacterTypesItsEntry) {
  int single = 0;
  for (int index = 0; index < GlyphCatalogue::kCount; ++index) {
    const std::string& caption = GlyphCatalogue::Caption(index);
    if (caption.size() != 2) continue;  // a name, not a character
    ++single;
    EXPECT_EQ(EntryOfCharacter(static_cast<unsigned char>(caption[0])), index) << caption;
  }
  EXPECT_EQ(single, 58 + 1 + 26);  // "!".."Z", "`", "a".."z"
}

TEST(EntryOfCharacter, AccentsAndSpecialLettersAndTheGapsAroundThem) {
  const struct {
    char32_t character;
    std::optional<int> index;
  } cases[] = {
      {U'~', 62},        {U'\u00B4', 59},    {U'\u00A8', 60},    {U'\u00E7', 90},
      {U'\u0131', 91},   {U'\u00BF', 92},    {U'\u00A1', 93},    {U'[', std::nullopt},
      {U'\\', std::nullopt}, {U']', std::nullopt}, {U'_', std::nullopt}, {U'{', std::nullopt},
      {U' ', std::nullopt}, {U'\u00C7', std::nullopt}, {U'\u00E9', std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryOfCharacter(c.character), c.index) << static_cast<unsigned>(c.character);
  }
}

}  // namespace
}  // namespace tesnik
