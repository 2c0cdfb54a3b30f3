// The logo's pointer animation and the version label reveal, tick by tick.
#include <vector>

#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

class MainWindowLogo : public MainWindowFixture {
 protected:
  std::vector<int> LogoCursors(int ticks) {
    std::vector<int> cursors;
    for (int i = 0; i < ticks; ++i) {
      logic.LogoTick();
      cursors.push_back(logic.controls.logoCursor);
    }
    return cursors;
  }
  // The version reveal timer ticks until it stops itself, at most `limit`.
  int TicksUntilRevealStops(int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
      logic.VersionRevealTick();
      if (!logic.controls.versionRevealTimerEnabled) return tick;
    }
    return -1;
  }
};

TEST_F(MainWindowLogo, FaceTalksAndSqueezesWhileHeld) {
  EXPECT_EQ(logic.controls.logoCursor, kDefaultCursor);
  EXPECT_EQ(LogoCursors(3), (std::vector<int>{105, 104, 105}));
  logic.LogoPressed(kRightButton, 0, 3, 3);
  EXPECT_EQ(logic.controls.logoCursor, 106);
  EXPECT_EQ(LogoCursors(3), (std::vector<int>{106, 106, 106}));
  logic.LogoReleased(kRightButton, 0, 3, 3);
  EXPECT_EQ(logic.controls.logoCursor, 105);
  // Six ticks so far: LogoTickCount stands at 0, so the alternation goes on with 105.
  EXPECT_EQ(LogoCursors(2), (std::vector<int>{105, 104}));
}

TEST_F(MainWindowLogo, PressRevealsTheVersionInTenStepsAndTheTimerStopsOnTick107) {
  EXPECT_FALSE(logic.controls.versionRevealTimerEnabled);
  logic.LogoPressed(kLeftButton, 0, 0, 0);
  EXPECT_TRUE(logic.controls.versionLabelVisible);
  EXPECT_EQ(logic.controls.versionLabelWidth, 15);
  EXPECT_TRUE(logic.controls.versionRevealTimerEnabled);
  for (int tick = 1; tick <= 10; ++tick) {
    logic.VersionRevealTick();
    EXPECT_EQ(logic.controls.versionLabelWidth, 300 * tick);
  }
  EXPECT_EQ(TicksUntilRevealStops(200), 97);  // the 107th tick in all
  EXPECT_EQ(logic.RevealWidth, 32100);
  EXPECT_EQ(logic.controls.versionLabelWidth, 3000);
}

TEST_F(MainWindowLogo, ReleaseHidesTheLabelWhileItGoesOnGrowingUnseen) {
  logic.LogoPressed(kLeftButton, 0, 0, 0);
  logic.VersionRevealTick();
  logic.VersionRevealTick();
  logic.LogoReleased(kLeftButton, 0, 0, 0);
  EXPECT_FALSE(logic.controls.versionLabelVisible);
  EXPECT_EQ(TicksUntilRevealStops(200), 105);
  EXPECT_EQ(logic.controls.versionLabelWidth, 3000);
}

TEST_F(MainWindowLogo, ASecondPressRestartsTheReveal) {
  logic.LogoPressed(kLeftButton, 0, 0, 0);
  for (int i = 0; i < 5; ++i) logic.VersionRevealTick();
  logic.LogoReleased(kLeftButton, 0, 0, 0);
  logic.LogoPressed(kLeftButton, 0, 0, 0);
  EXPECT_TRUE(logic.controls.versionLabelVisible);
  EXPECT_EQ(logic.controls.versionLabelWidth, 15);
  logic.VersionRevealTick();
  EXPECT_EQ(logic.controls.versionLabelWidth, 300);
  EXPECT_EQ(TicksUntilRevealStops(200), 106);

  // After the timer stopped, a press starts it again.
  logic.LogoPressed(kLeftButton, 0, 0, 0);
  EXPECT_TRUE(logic.controls.versionRevealTimerEnabled);
  EXPECT_EQ(TicksUntilRevealStops(200), 107);
}

}  // namespace
}  // namespace tesnik
