#include "slice/ink.h"

#include <gtest/gtest.h>

#include "slice/fit_to_ink.h"
#include "test_picture.h"

namespace tesnik {
namespace {

TEST(Ink, GroundIsTheMostCommonColourOnTheRegionsBorder) {
  // A dark ground with a light frame piece on the border and a light glyph inside.
  TestPicture picture(20, 10, 0xFF202020u);
  picture.Fill({0, 0, 5, 0}, 0xFFFFFFFFu).Fill({8, 3, 10, 6}, 0xFFFFFFFFu);
  EXPECT_EQ(BackgroundColour(picture.View(), {0, 0, 19, 9}), 0xFF202020u);
  // The region's own border counts, not the picture's: inside the glyph the ground is white.
  EXPECT_EQ(BackgroundColour(picture.View(), {8, 3, 10, 6}), 0xFFFFFFFFu);
  const auto ink = InkBounds(picture.View(), {0, 1, 19, 9}, {});
  ASSERT_TRUE(ink);
  EXPECT_EQ(*ink, (PixelBox{8, 3, 10, 6}));
}

TEST(Ink, ColourCountsAsInkOnlyFartherThanTheToleranceOnSomeChannel) {
  const PixelView none{1, 1, nullptr, 1, false};
  const InkTest test(none, {}, 0xFF808080u);
  EXPECT_FALSE(test(0xFF808080u));
  EXPECT_FALSE(test(0xFF989898u));  // 24 off on every channel
  EXPECT_TRUE(test(0xFF808099u));   // 25 off on blue alone
  EXPECT_TRUE(test(0xFF678080u));   // 25 below on red
  EXPECT_FALSE(test(0x00808080u));  // alpha is ignored without an alpha channel

  const InkTest strict(none, {0, 0}, 0xFF808080u);
  EXPECT_TRUE(strict(0xFF808081u));
}

TEST(Ink, WithAlphaOnlyTheAlphaDecides) {
  // A transparent ground whose colour equals the glyph's: colour cannot tell them apart.
  TestPicture picture(8, 8, 0x00000000u, true);
  picture.Fill({2, 3, 4, 5}, 0x80000000u).Dot(6, 6, 0x10000000u);
  EXPECT_EQ(InkBounds(picture.View(), {0, 0, 7, 7}, {24, 0}), (PixelBox{2, 3, 6, 6}));
  EXPECT_EQ(InkBounds(picture.View(), {0, 0, 7, 7}, {24, 0x10}), (PixelBox{2, 3, 4, 5}));
  EXPECT_FALSE(InkBounds(picture.View(), {0, 0, 7, 7}, {24, 255}));
}

TEST(Ink, EmptyOrMissingPicturesHaveNoInk) {
  const PixelView missing{256, 256, nullptr, 256, false};
  EXPECT_FALSE(InkBounds(missing, {0, 0, 10, 10}, {}));
  EXPECT_FALSE(FitToInk(missing, {0, 0, 10, 10}, {}));
  const PixelView zero{0, 0, nullptr, 0, false};
  EXPECT_FALSE(FitToInk(zero, {0, 0, 255, 255}, {}));
}

}  // namespace
}  // namespace tesnik
