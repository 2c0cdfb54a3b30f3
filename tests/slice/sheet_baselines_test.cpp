#include "slice/sheet_baselines.h"

#include <gtest/gtest.h>

namespace tesnik {
namespace {

TEST(SheetBaselines, GlyphsStandOnTheGamesWritingLine) {
  const struct {
    long long top;
    long long line;
    long long drop;
    int baseline;
  } cases[] = {
      {20, 33, kCapitalDrop, -11},  // a capital 13 units tall ending on the line: the game's "A"
      {60, 69, kCapitalDrop, -7},   // an "x" 9 units tall: the game's own "x"
      {40, 50, kCapitalDrop, -8},   // a "g" starting 10 units above the line
      {40, 30, kCapitalDrop, 12},   // a glyph wholly below the line
      {20, 33, -7, -20},            // the alignment panel's marker line
      {0, 40000, kCapitalDrop, -32768},
      {40000, 0, kCapitalDrop, 32767},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BaselineOnLine(c.top, c.line, c.drop), c.baseline) << c.top << " " << c.line;
  }
}

TEST(SheetBaselines, MarksStandOverTheLettersTop) {
  // The game's own grave (YOffset -4, 4 tall) ends on the top of its "a" (YOffset -7): on the
  // writing line it stood at -11.
  EXPECT_EQ(MarkBaseline(-11, -7), -4);
  EXPECT_EQ(MarkBaseline(-7, -7), 0);
  EXPECT_EQ(MarkBaseline(-30000, 30000), -32768);
}

}  // namespace
}  // namespace tesnik
