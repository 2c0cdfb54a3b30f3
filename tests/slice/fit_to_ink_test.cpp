#include "slice/fit_to_ink.h"

#include <gtest/gtest.h>

#include "test_picture.h"

namespace tesnik {
namespace {

struct FitCase {
  const char* name;
  int size;            // the picture is size x size pixels
  PixelBox ink;        // one block of ink
  UnitRect region;     // what the user drew
  std::optional<UnitRect> fit;
};

class FitToInkCases : public testing::TestWithParam<FitCase> {};

TEST_P(FitToInkCases, GivesTheUnitsTheInkTouchesInsideTheRegion) {
  const FitCase& c = GetParam();
  TestPicture picture(c.size, c.size);
  picture.Fill(c.ink, 0xFF303030u);
  EXPECT_EQ(FitToInk(picture.View(), c.region, {}), c.fit) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FitToInkCases,
    testing::Values(
        FitCase{"one pixel per unit", 256, {40, 50, 47, 61}, {30, 40, 60, 70},
                UnitRect{40, 50, 47, 61}},
        FitCase{"larger picture", 512, {20, 40, 29, 59}, {0, 0, 100, 100},
                UnitRect{10, 20, 14, 29}},
        // An odd start pixel shares its unit with the ground pixel before it.
        FitCase{"larger picture, odd edges", 512, {21, 41, 22, 42}, {0, 0, 100, 100},
                UnitRect{10, 20, 11, 21}},
        FitCase{"smaller picture", 100, {10, 10, 19, 19}, {0, 0, 100, 100},
                UnitRect{25, 25, 51, 51}},
        FitCase{"ink touching the picture's edges", 100, {0, 90, 99, 99}, {0, 0, 255, 255},
                UnitRect{0, 230, 255, 255}},
        FitCase{"region reaching off the canvas", 256, {250, 0, 255, 3}, {200, -20, 400, 10},
                UnitRect{250, 0, 255, 3}},
        FitCase{"region cutting the ink keeps inside", 256, {40, 40, 60, 60}, {50, 30, 70, 55},
                UnitRect{50, 40, 60, 55}},
        FitCase{"pixel straddling the region's edge", 100, {10, 10, 10, 10}, {26, 26, 40, 40},
                UnitRect{26, 26, 28, 28}},
        // The unit a pixel shares across the bottom or right edge stays outside the region too.
        FitCase{"pixel straddling the region's far edges", 100, {10, 10, 10, 10}, {20, 20, 27, 27},
                UnitRect{25, 25, 27, 27}},
        FitCase{"no ink inside", 256, {10, 10, 20, 20}, {30, 30, 60, 60}, std::nullopt},
        FitCase{"region wholly off the canvas", 256, {10, 10, 20, 20}, {300, 0, 310, 10},
                std::nullopt}));

TEST(FitToInk, FindsLightInkOnADarkGroundAndSeveralParts) {
  // An i: stem and dot, light on a black ground.
  TestPicture picture(256, 256, 0xFF000000u);
  picture.Fill({100, 110, 101, 120}, 0xFFE0E0E0u).Fill({100, 106, 101, 107}, 0xFFE0E0E0u);
  EXPECT_EQ(FitToInk(picture.View(), {90, 90, 130, 130}, {}), (UnitRect{100, 106, 101, 120}));
}

}  // namespace
}  // namespace tesnik
