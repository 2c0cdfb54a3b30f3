#include "slice/detect_slicer.h"

#include <gtest/gtest.h>

#include <string>

#include "drawn_sheet.h"

namespace tesnik {
namespace {

// Three text rows drawn in canvas units. Row 1 shares its writing line at unit 25.
const std::vector<PixelBox> kDetectGlyphs = {
    {10, 15, 17, 25},                     // block
    {22, 18, 23, 25}, {22, 14, 23, 15},   // i: stem and dot
    {30, 18, 31, 19}, {30, 24, 31, 25},   // colon
    {38, 18, 45, 25}, {41, 13, 43, 15},   // letter with an accent
    {52, 12, 53, 16}, {55, 12, 56, 16},   // double quote: side by side, one unit apart
    {62, 18, 63, 29}, {62, 14, 63, 15},   // j with its descender
    {70, 15, 77, 25},                     // block
    {10, 45, 17, 55}, {30, 47, 37, 55},   // row 2 ...
    {248, 45, 255, 55},                   // ... ending at the picture's right edge
    {100, 250, 110, 255},                 // row 3, on the bottom edge
};

const std::vector<UnitRect> kDetected = {
    {10, 15, 17, 25}, {22, 14, 23, 25}, {30, 18, 31, 25},  {38, 13, 45, 25},
    {52, 12, 56, 16}, {62, 14, 63, 29}, {70, 15, 77, 25},  {10, 45, 17, 55},
    {30, 47, 37, 55}, {248, 45, 255, 55}, {100, 250, 110, 255},
};

class DetectSlicing : public testing::TestWithParam<SheetStyle> {};

TEST_P(DetectSlicing, JoinsThePartsOfEachGlyphAndReadsRowByRow) {
  const TestPicture picture = DrawSheet(GetParam(), kDetectGlyphs);
  DetectSettings detect;
  detect.first = 95;  // exactly 11 characters left
  const SliceResult result = SliceDetect(picture.View(), detect, {});
  EXPECT_TRUE(result.problems.empty());
  ASSERT_EQ(result.proposals.size(), kDetected.size());
  for (std::size_t i = 0; i < kDetected.size(); ++i) {
    EXPECT_EQ(result.proposals[i].index, 95 + static_cast<int>(i));
    EXPECT_EQ(result.proposals[i].rect, kDetected[i]) << i;
  }
  // Each row's writing line (25, 55, 255) lands on the panel's marker: b = top - line - 8.
  const int baselines[] = {-18, -19, -15, -20, -21, -19, -18, -18, -16, -18, -13};
  for (std::size_t i = 0; i < kDetected.size(); ++i) {
    EXPECT_EQ(result.proposals[i].baseline, baselines[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, DetectSlicing, testing::ValuesIn(kSheetStyles));

TEST(DetectSlicing, ReportsGlyphsAndCharactersThatDoNotPairUp) {
  const TestPicture picture = DrawSheet(kSheetStyles[0], kDetectGlyphs);
  DetectSettings fromStart;  // 106 characters, 11 glyphs
  const SliceResult few = SliceDetect(picture.View(), fromStart, {});
  EXPECT_EQ(few.proposals.size(), 11u);
  EXPECT_EQ(few.proposals.back().index, 10);
  EXPECT_EQ(few.problems, (std::vector<std::string>{
                              "Found 11 glyphs in 3 rows; 106 characters were expected from '!' on.",
                              "',' to 'PSX L2' got no glyph.",
                              "Row 2 has 3 glyphs; most rows have 7.",
                              "A glyph split in two or two glyphs taken as one move every later character to "
                              "its neighbour's glyph: check the boxes marked red before Apply.",
                          }));
  // Row 2's boxes are suspect; the last row may hold the tail of the list.
  EXPECT_EQ(few.suspect, (std::vector<std::size_t>{7, 8, 9}));
  EXPECT_EQ(few.assignment, (std::vector<std::string>{"Row 1: '!' to '\''", "Row 2: '(' to '*'", "Row 3: '+'"}));

  DetectSettings nearTheEnd;
  nearTheEnd.first = 100;  // 6 characters, 11 glyphs
  const SliceResult many = SliceDetect(picture.View(), nearTheEnd, {});
  ASSERT_EQ(many.proposals.size(), 6u);
  EXPECT_EQ(many.proposals.back().index, 105);
  ASSERT_GE(many.problems.size(), 2u);
  EXPECT_EQ(many.problems[1], "The last 5 glyphs, from row 1 on, got no character.");
}

// A glyph split in one row and two joined in another give the right count, but every
// character between them takes its neighbour's glyph: the longer row is named and suspect.
TEST(DetectSlicing, ALongerRowIsSuspectEvenWhenTheCountIsRight) {
  TestPicture sheet(256, 256);
  const int counts[] = {5, 4, 3, 4};
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < counts[row]; ++i) sheet.Fill({10 + 20 * i, 10 + 30 * row, 19 + 20 * i, 29 + 30 * row});
  }
  DetectSettings detect;
  detect.first = 106 - 16;
  const SliceResult result = SliceDetect(sheet.View(), detect, {});
  EXPECT_EQ(result.proposals.size(), 16u);
  EXPECT_EQ(result.suspect, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  ASSERT_EQ(result.problems.size(), 2u);
  EXPECT_EQ(result.problems[0], "Row 1 has 5 glyphs; most rows have 4.");
  EXPECT_EQ(result.assignment.size(), 4u);

  // The same rows with the row counts alike: nothing is suspect, nothing said.
  TestPicture even(256, 256);
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < 4; ++i) even.Fill({10 + 20 * i, 10 + 30 * row, 19 + 20 * i, 29 + 30 * row});
  }
  const SliceResult evenResult = SliceDetect(even.View(), detect, {});
  EXPECT_TRUE(evenResult.suspect.empty());
  EXPECT_TRUE(evenResult.problems.empty());
}

TEST(DetectSlicing, BaselinesTakeTheOffsetOrAreNotProposed) {
  const TestPicture picture = DrawSheet(kSheetStyles[0], kDetectGlyphs);
  DetectSettings detect;
  detect.first = 95;
  detect.baselines.offset = 3;
  EXPECT_EQ(SliceDetect(picture.View(), detect, {}).proposals[0].baseline, -15);
  detect.baselines.fromSheet = false;
  for (const Proposal& p : SliceDetect(picture.View(), detect, {}).proposals) {
    EXPECT_FALSE(p.baseline) << p.index;
  }
}

TEST(DetectSlicing, MapsASmallPictureToTheUnitsItsPixelsTouch) {
  // 100 x 100 pixels: pixel p covers units floor(2.56 p) .. ceil(2.56 (p + 1)) - 1.
  TestPicture picture(100, 100);
  picture.Fill({10, 10, 19, 19}).Fill({30, 12, 39, 19}).Fill({99, 50, 99, 99});
  DetectSettings detect;
  detect.first = 103;
  const SliceResult result = SliceDetect(picture.View(), detect, {});
  ASSERT_EQ(result.proposals.size(), 3u);
  EXPECT_EQ(result.proposals[0].rect, (UnitRect{25, 25, 51, 51}));
  EXPECT_EQ(result.proposals[1].rect, (UnitRect{76, 30, 102, 51}));
  EXPECT_EQ(result.proposals[2].rect, (UnitRect{253, 128, 255, 255}));
}

TEST(DetectSlicing, EmptyPicturesAndBadSettingsGiveASentence) {
  const TestPicture blank(64, 64);
  EXPECT_EQ(SliceDetect(blank.View(), {}, {}).problems,
            std::vector<std::string>{"No ink was found in the picture."});
  EXPECT_EQ(SliceDetect(PixelView{}, {}, {}).problems,
            std::vector<std::string>{"There is no picture to slice."});
  DetectSettings past;
  past.first = -1;
  EXPECT_EQ(SliceDetect(blank.View(), past, {}).problems,
            std::vector<std::string>{"The first character must be one of the 106 in the list."});
}

TEST(DetectSlicing, KeepsApartCloseGlyphsOfASparseRowWhoseGapIsNotSmallAgainstItsHeight) {
  // Gaps of 6, 30 and 30 pixels in a row 20 high: 6 is under half the usual gap (30) but not
  // under a quarter of the height (5), so the first two glyphs stay two.
  TestPicture sparse(200, 64);
  sparse.Fill({10, 10, 15, 29}).Fill({22, 10, 27, 29}).Fill({58, 10, 63, 29}).Fill({94, 10, 99, 29});
  const std::vector<PixelBox> row = FindGlyphRows(sparse.View(), {}).at(0);
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row[0].right, 15);
  EXPECT_EQ(row[1].left, 22);
}

TEST(DetectSlicing, KeepsApartRowsOfTwoPiecesAndNoisyPictures) {
  // Two pieces close together but alone in their row: nothing to compare with, kept apart.
  TestPicture pair(64, 64);
  pair.Fill({10, 10, 12, 20}).Fill({14, 10, 16, 20});
  EXPECT_EQ(FindGlyphRows(pair.View(), {}).at(0).size(), 2u);

  // Every other pixel of every other row is ink: thousands of specks, no crash, rows named
  // only up to a limit.
  TestPicture specks(200, 200);
  for (int y = 1; y < 199; y += 2) {
    for (int x = 1; x < 199; x += 2) specks.Dot(x, y);
  }
  const SliceResult result = SliceDetect(specks.View(), {}, {});
  EXPECT_EQ(result.proposals.size(), 106u);
  EXPECT_LE(result.problems.size(), 12u);
}

}  // namespace
}  // namespace tesnik
