/*
 * Tests the grid slicer by drawing boxes on a sheet in each style, cutting it into fixed cells and
 * comparing each proposal's character index, unit rectangle and baseline with the expected ones,
 * together with the problem sentences. Cells are numbered row by row from the origin, and cell k
 * of the run takes character first + k. The tests cover trimming each cell to its ink, whole
 * untrimmed cells, shifting the grid with an origin and a first character, and settings refused
 * with a sentence.
 */
#include "slice/grid_slicer.h"

#include <gtest/gtest.h>

#include <string>

#include "drawn_sheet.h"

namespace tesnik {
namespace {

// Cells of 32 x 32 units, 8 to a row. Cell 3 is blank, cell 7 touches the picture's top and
// right edges, cell 5 has a descender.
const std::vector<PixelBox> kGridGlyphs = {
    {12, 14, 13, 24}, {12, 9, 13, 10},     // i: stem and dot
    {46, 16, 47, 17}, {46, 23, 47, 24},    // colon
    {74, 14, 84, 24}, {78, 8, 80, 10},     // letter with an accent
    {136, 12, 148, 24},                    //
    {170, 14, 174, 30},                    // descender
    {200, 14, 210, 24},                    //
    {250, 0, 255, 24},                     // at the edge
    {5, 40, 15, 50},  {40, 45, 50, 63},    // second row
};

// Ten characters in 32 x 32 cells, 8 to a row, so run cell k sits at column k % 8 and row k / 8:
// cell 9 is column 1, row 1, units 32..63 both ways.
GridSettings TenCellsFrom(int first) {
  GridSettings grid;
  grid.cellWidth = 32;
  grid.cellHeight = 32;
  grid.columns = 8;
  grid.first = first;
  grid.count = 10;
  return grid;
}

class GridSlicing : public testing::TestWithParam<SheetStyle> {};

// Each kept cell shrinks to the union of its boxes, as the i's stem and dot become {12, 9, 13,
// 24}.
TEST_P(GridSlicing, TrimsEachCellToItsInkAndReportsEmptyCells) {
  const TestPicture picture = DrawSheet(GetParam(), kGridGlyphs);
  const SliceResult result = SliceGrid(picture.View(), TenCellsFrom(10), {});
  // Every baseline here equals the top minus the row's writing line minus 8, with the line at 24
  // in the first row and 50 in the second: 9 - 24 - 8 = -23 and 45 - 50 - 8 = -13.
  const std::vector<Proposal> expected = {
      {10, {12, 9, 13, 24}, -23},   {11, {46, 16, 47, 24}, -16},  {12, {74, 8, 84, 24}, -24},
      {14, {136, 12, 148, 24}, -20}, {15, {170, 14, 174, 30}, -18}, {16, {200, 14, 210, 24}, -18},
      {17, {250, 0, 255, 24}, -32},  {18, {5, 40, 15, 50}, -18},    {19, {40, 45, 50, 63}, -13},
  };
  EXPECT_EQ(result.proposals, expected);
  // The blank cell 3 (character 13) yields no proposal, only this sentence naming its character.
  EXPECT_EQ(result.problems, std::vector<std::string>{"Empty cell for '.'."});
}

// Without trimming, blank cell 3 still becomes a proposal and no problem is reported.
TEST_P(GridSlicing, WithoutTrimmingEachCellIsItsOwnRectangle) {
  const TestPicture picture = DrawSheet(GetParam(), kGridGlyphs);
  GridSettings grid = TenCellsFrom(10);
  grid.trimToInk = false;
  grid.baselines.fromSheet = false;
  const SliceResult result = SliceGrid(picture.View(), grid, {});
  ASSERT_EQ(result.proposals.size(), 10u);
  EXPECT_TRUE(result.problems.empty());
  // With sheet baselines off, the baseline stays empty.
  EXPECT_EQ(result.proposals[3], (Proposal{13, {96, 0, 127, 31}, std::nullopt}));
  EXPECT_EQ(result.proposals[9], (Proposal{19, {32, 32, 63, 63}, std::nullopt}));
}

// Each parameterised test runs once for every sheet style.
INSTANTIATE_TEST_SUITE_P(Styles, GridSlicing, testing::ValuesIn(kSheetStyles));

// The cells start at x 16, 36 and 56, each 20 wide. Only two characters remain from 104, so only
// the first two cells are cut: the box at x 20 falls in cell 0, and the box at x 60 falls in the
// third cell, which is never cut.
TEST(GridSlicing, AnOriginAndAFirstCharacterShiftTheCells) {
  const TestPicture picture = DrawSheet(kSheetStyles[0], {{20, 30, 25, 40}, {60, 30, 62, 44}});
  GridSettings grid;
  grid.originX = 16;
  grid.originY = 28;
  grid.cellWidth = 20;
  grid.cellHeight = 20;
  grid.columns = 3;
  grid.first = 104;  // two characters left: PSX L1 and PSX L2
  const SliceResult result = SliceGrid(picture.View(), grid, {});
  ASSERT_EQ(result.proposals.size(), 1u);
  EXPECT_EQ(result.proposals[0].index, 104);
  EXPECT_EQ(result.proposals[0].rect, (UnitRect{20, 30, 25, 40}));
  // The glyph at 60 lies in the third cell, not the second.
  EXPECT_EQ(result.problems, std::vector<std::string>{"Empty cell for 'PSX L2'."});
}

// Only the first problem is compared. An empty sentence means the result must have no problems at
// all.
TEST(GridSlicing, RefusesSettingsItCannotUseWithASentence) {
  const TestPicture picture = DrawSheet(kSheetStyles[0], kGridGlyphs);
  struct Case {
    const char* name;
    GridSettings grid;
    std::size_t proposals;
    std::string problem;
  };
  GridSettings noWidth = TenCellsFrom(0);
  noWidth.cellWidth = 0;
  GridSettings noColumns = TenCellsFrom(0);
  noColumns.columns = -3;
  GridSettings pastTheList = TenCellsFrom(106);
  // Starting at 100, only 6 of the 10 cells are used. Cell 3 of those is blank, so 5 proposals
  // remain.
  GridSettings tooMany = TenCellsFrom(100);
  tooMany.baselines.fromSheet = false;
  GridSettings farAway = TenCellsFrom(0);
  // The origin plus the width go past the int range, yet the result is only an out-of-picture
  // sentence.
  farAway.originX = 2'000'000'000;
  farAway.cellWidth = 2'000'000'000;
  GridSettings none = TenCellsFrom(0);
  // A negative count gives no cells and no problem.
  none.count = -5;
  const Case cases[] = {
      {"no width", noWidth, 0, "Cell width, cell height and columns must each be at least 1."},
      {"no columns", noColumns, 0, "Cell width, cell height and columns must each be at least 1."},
      {"past the list", pastTheList, 0, "The first character must be one of the 106 in the list."},
      {"too many", tooMany, 5, "Only 6 characters follow from 'Down' on; the grid fills those."},
      {"far away", farAway, 0, "The cell for '!' lies outside the picture."},
      {"none", none, 0, ""},
  };
  for (const Case& c : cases) {
    const SliceResult result = SliceGrid(picture.View(), c.grid, {});
    EXPECT_EQ(result.proposals.size(), c.proposals) << c.name;
    if (c.problem.empty()) {
      EXPECT_TRUE(result.problems.empty()) << c.name;
    } else {
      ASSERT_FALSE(result.problems.empty()) << c.name;
      EXPECT_EQ(result.problems.front(), c.problem) << c.name;
    }
  }
  // A default view has no picture, which is the only problem reported.
  const SliceResult nothing = SliceGrid(PixelView{}, TenCellsFrom(0), {});
  EXPECT_TRUE(nothing.proposals.empty());
  EXPECT_EQ(nothing.problems, std::vector<std::string>{"There is no picture to slice."});
}

}  // namespace
}  // namespace tesnik
