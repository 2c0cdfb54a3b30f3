// The logo's pointer animation and the version label reveal, tick by tick.
#include "ui/main/logo_reveal.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesnik {
namespace {

class LogoRevealTest : public ::testing::Test {
 protected:
  std::vector<int> LogoCursors(int ticks) {
    std::vector<int> cursors;
    for (int i = 0; i < ticks; ++i) {
      logo.Tick();
      cursors.push_back(logo.Controls().cursor);
    }
    return cursors;
  }
  // The version reveal timer ticks until it stops itself, at most `limit`.
  int TicksUntilRevealStops(int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
      logo.RevealTick();
      if (!logo.Controls().versionRevealTimerEnabled) return tick;
    }
    return -1;
  }

  LogoReveal logo;
};

TEST_F(LogoRevealTest, FaceTalksAndSqueezesWhileHeld) {
  EXPECT_EQ(logo.Controls().cursor, kDefaultCursor);
  EXPECT_EQ(LogoCursors(3), (std::vector<int>{105, 104, 105}));
  logo.Pressed();
  EXPECT_EQ(logo.Controls().cursor, 106);
  EXPECT_EQ(LogoCursors(3), (std::vector<int>{106, 106, 106}));
  logo.Released();
  EXPECT_EQ(logo.Controls().cursor, 105);
  // Six ticks so far: the tick count stands at 0, so the alternation goes on with 105.
  EXPECT_EQ(LogoCursors(2), (std::vector<int>{105, 104}));
}

TEST_F(LogoRevealTest, PressRevealsTheVersionInTenStepsAndTheTimerStopsOnTick107) {
  EXPECT_FALSE(logo.Controls().versionRevealTimerEnabled);
  logo.Pressed();
  EXPECT_TRUE(logo.Controls().versionLabelVisible);
  EXPECT_EQ(logo.Controls().versionLabelWidth, 15);
  EXPECT_TRUE(logo.Controls().versionRevealTimerEnabled);
  for (int tick = 1; tick <= 10; ++tick) {
    logo.RevealTick();
    EXPECT_EQ(logo.Controls().versionLabelWidth, 300 * tick);
  }
  EXPECT_EQ(TicksUntilRevealStops(200), 97);  // the 107th tick in all
  EXPECT_EQ(logo.RevealWidth(), 32100);
  EXPECT_EQ(logo.Controls().versionLabelWidth, 3000);
}

TEST_F(LogoRevealTest, ReleaseHidesTheLabelWhileItGoesOnGrowingUnseen) {
  logo.Pressed();
  logo.RevealTick();
  logo.RevealTick();
  logo.Released();
  EXPECT_FALSE(logo.Controls().versionLabelVisible);
  EXPECT_EQ(TicksUntilRevealStops(200), 105);
  EXPECT_EQ(logo.Controls().versionLabelWidth, 3000);
}

TEST_F(LogoRevealTest, ASecondPressRestartsTheReveal) {
  logo.Pressed();
  for (int i = 0; i < 5; ++i) logo.RevealTick();
  logo.Released();
  logo.Pressed();
  EXPECT_TRUE(logo.Controls().versionLabelVisible);
  EXPECT_EQ(logo.Controls().versionLabelWidth, 15);
  logo.RevealTick();
  EXPECT_EQ(logo.Controls().versionLabelWidth, 300);
  EXPECT_EQ(TicksUntilRevealStops(200), 106);

  // After the timer stopped, a press starts it again.
  logo.Pressed();
  EXPECT_TRUE(logo.Controls().versionRevealTimerEnabled);
  EXPECT_EQ(TicksUntilRevealStops(200), 107);
}

}  // namespace
}  // namespace tesnik
