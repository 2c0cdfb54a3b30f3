/*
 * Tests the mapping between pixel spans and the 256-unit canvas, converting a unit rectangle to a
 * glyph entry, and clamping to the canvas. Pixel p of a side of size n covers units p·256/n up to
 * (p+1)·256/n, and it claims every unit that span touches.
 */
#include "slice/unit_rect.h"

#include <gtest/gtest.h>

namespace tesnik {
namespace {

struct MappingCase {
  int size;
  int first;
  int last;
  int unitFirst;
  int unitLast;
};

// With 100 pixels, pixel 1 spans 2.56..5.12 and so touches units 2..5. With 512 pixels, pixels 0
// and 1 share unit 0. A single pixel covers all 256 units.
TEST(UnitRect, PixelsCoverEveryUnitTheyTouch) {
  const MappingCase cases[] = {
      {256, 0, 0, 0, 0},       {256, 17, 30, 17, 30},   {256, 255, 255, 255, 255},
      {512, 0, 1, 0, 0},       {512, 1, 2, 0, 1},       {512, 511, 511, 255, 255},
      {100, 0, 0, 0, 2},       {100, 1, 1, 2, 5},       {100, 10, 19, 25, 51},
      {100, 99, 99, 253, 255}, {300, 150, 150, 128, 128}, {1, 0, 0, 0, 255},
  };
  for (const MappingCase& c : cases) {
    int first = -1;
    int last = -1;
    UnitsOfPixels(c.first, c.last, c.size, first, last);
    EXPECT_EQ(first, c.unitFirst) << c.size << " " << c.first;
    EXPECT_EQ(last, c.unitLast) << c.size << " " << c.last;
    // Mapping the units back gives every pixel touching them, so at least the pixels again.
    int pixelFirst = -1;
    int pixelLast = -1;
    PixelsOfUnits(first, last, c.size, pixelFirst, pixelLast);
    EXPECT_LE(pixelFirst, c.first) << c.size;
    EXPECT_GE(pixelLast, c.last) << c.size;
    EXPECT_GE(pixelFirst, 0);
    EXPECT_LT(pixelLast, c.size);
  }
}

// In pixel terms unit 2 spans 0.78..1.17, which reaches pixels 0 and 1, while unit 3 spans
// 1.17..1.56, which lies inside pixel 1.
TEST(UnitRect, UnitsMapToExactlyThePixelsTouchingThem) {
  // 100 pixels over 256 units: unit 2 is shared by pixels 0 and 1, unit 3 is pixel 1's alone.
  int first = -1;
  int last = -1;
  PixelsOfUnits(2, 2, 100, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
  PixelsOfUnits(3, 3, 100, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 1);
  PixelsOfUnits(0, 255, 4096, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4095);
}

// x and y are divided by 255, and width and height are the corner differences without +1, so
// 10..15 gives a width of 5.
TEST(UnitRect, StoresWhatADragBetweenItsCornersStores) {
  const GlyphEntry entry = UnitRect{10, 20, 15, 30}.ToEntry(-7);
  EXPECT_DOUBLE_EQ(entry.x, 10 / 255.0);
  EXPECT_DOUBLE_EQ(entry.y, 20 / 255.0);
  EXPECT_EQ(entry.width, 5);
  EXPECT_EQ(entry.height, 10);
  EXPECT_EQ(entry.baseline, -7);
  EXPECT_DOUBLE_EQ((UnitRect{255, 255, 255, 255}.ToEntry().x), 1.0);
}

// Out-of-range sides are pulled into 0..255, and false means no part of the rectangle was on the
// canvas.
TEST(UnitRect, ClampsRegionsToTheCanvas) {
  UnitRect partly{-10, 250, 20, 300};
  ASSERT_TRUE(ClampToCanvas(partly));
  EXPECT_EQ(partly, (UnitRect{0, 250, 20, 255}));
  UnitRect outside{256, 0, 300, 10};
  EXPECT_FALSE(ClampToCanvas(outside));
}

}  // namespace
}  // namespace tesnik
