#include "game/game_colours.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace tesnik {
namespace {

TEST(ShadeStep, MixesTheGradientsInSixteenths) {
  struct Case {
    int colour;
    int step;
    Rgb rgb;
  };
  const Case cases[] = {
      {0, 0, {128, 128, 128}}, {2, 15, {128, 128, 128}},
      {3, 0, {128, 0, 0}},     {3, 8, {96, 0, 0}},  // (64 x 8 >> 4) + (128 x 8 >> 4)
      {3, 15, {68, 0, 0}},     {4, 4, {0, 0, 140}},
      // 6 runs from 192,128,64 to 64,16,0: step 5 is 20 + 132, 5 + 88, 0 + 44.
      {6, 5, {152, 93, 44}},   {7, 15, {121, 121, 121}},
      {8, 1, {214, 182, 0}},   {9, 14, {72, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ShadeStep(c.colour, c.step), c.rgb) << c.colour << " " << c.step;
  EXPECT_THROW(ShadeStep(10, 0), IndexError);
  EXPECT_THROW(ShadeStep(0, 16), IndexError);
  EXPECT_THROW(ShadeStep(-1, 0), IndexError);
}

TEST(SplitChannel, MultipliesUpTo128AndAddsAbove) {
  EXPECT_EQ(SplitChannel(0), (ChannelSplit{0, 0}));
  EXPECT_EQ(SplitChannel(64), (ChannelSplit{128, 0}));
  EXPECT_EQ(SplitChannel(128), (ChannelSplit{255, 0}));
  EXPECT_EQ(SplitChannel(129), (ChannelSplit{255, 0}));
  EXPECT_EQ(SplitChannel(224), (ChannelSplit{255, 48}));
  EXPECT_EQ(ShadeTexel(200, 128), 200);
  EXPECT_EQ(ShadeTexel(200, 64), 100);
  EXPECT_EQ(ShadeTexel(250, 255), 255);
}

}  // namespace
}  // namespace tesnik
