#include "game/game_colours.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace tesnik {
namespace {

TEST(ColourName, NamesTheLookAndWhatTheGameDrawsInIt) {
  const std::pair<int, const char*> cases[] = {
      {0, "Colour 0: white"},
      {1, "Colour 1: white, pulsing (the selected menu item)"},
      {3, "Colour 3: red (GAME OVER)"},
      {6, "Colour 6: gold"},
      {9, "Colour 9: red"},
  };
  for (const auto& [colour, name] : cases) EXPECT_EQ(ColourName(colour), name);
  EXPECT_THROW(ColourName(10), IndexError);
  EXPECT_THROW(ColourName(-1), IndexError);
}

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

// A row of colour 8, from step 0 (224, 192, 0) at the top to step 15 (74, 42, 0) at the bottom
// of a glyph 4 rows high. The game's rasteriser samples row 1 at 1/4 of the way down. Red: the
// top splits into 255 and 48, the bottom into 148 and 0, so the row multiplies by
// (3 x 255 + 148) / 4 = 228 and adds (3 x 48) / 4 = 36; a full texel comes out 255 (264 cut)
// and a half one 114 + 36 = 150. Splitting the row's own colour (186) instead would give 255
// and 29. Green: (3 x 255 + 84) / 4 = 212 and (3 x 32) / 4 = 24.
TEST(SplitBetween, InterpolatesEachCornersPartsOnTheirOwn) {
  const Rgb top = ShadeStep(8, 0);
  const Rgb bottom = ShadeStep(8, 15);
  ASSERT_EQ(top, (Rgb{224, 192, 0}));
  ASSERT_EQ(bottom, (Rgb{74, 42, 0}));
  const ChannelSplit red = SplitBetween(top.r, bottom.r, 1, 4);
  EXPECT_EQ(red, (ChannelSplit{228, 36}));
  EXPECT_EQ(ShadeTexel(255, red), 255);
  EXPECT_EQ(ShadeTexel(128, red), 150);
  EXPECT_EQ(SplitBetween(top.g, bottom.g, 1, 4), (ChannelSplit{212, 24}));
  EXPECT_EQ(ShadeTexel(255, SplitBetween(top.g, bottom.g, 1, 4)), 236);
  EXPECT_EQ(ShadeTexel(255, SplitBetween(top.b, bottom.b, 1, 4)), 0);
  // The top row is the top corners' own; the last row of a tall glyph comes near the bottom's.
  EXPECT_EQ(SplitBetween(top.r, bottom.r, 0, 4), SplitChannel(top.r));
  EXPECT_EQ(SplitBetween(top.r, bottom.r, 0, 1000), SplitChannel(top.r));
  EXPECT_EQ(SplitBetween(top.r, bottom.r, 999, 1000), SplitChannel(bottom.r));
  // A channel that stays on one side of 128 shades as its row's own colour.
  EXPECT_EQ(SplitBetween(100, 20, 1, 4), SplitChannel(80));
}

}  // namespace
}  // namespace tesnik
