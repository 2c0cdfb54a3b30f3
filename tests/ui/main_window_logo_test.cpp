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
      form.LogoTick();
      cursors.push_back(form.C.logoCursor);
    }
    return cursors;
  }
  // The version reveal timer ticks until it stops itself, at most `limit`.
  int TicksUntilRevealStops(int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
      form.VersionRevealTick();
      if (!form.C.versionRevealTimerEnabled) return tick;
    }
    return -1;
  }
};

TEST_F(MainWindowLogo, FaceTalksAndSqueezesWhileHeld) {
  EXPECT_EQ(form.C.logoCursor, kDefaultCursor);
  EXPECT_EQ(LogoCursors(3), (std::vector<int>{105, 104, 105}));
  form.LogoPressed(kRightButton, 0, 3, 3);
  EXPECT_EQ(form.C.logoCursor, 106);
  EXPECT_EQ(LogoCursors(3), (std::vector<int>{106, 106, 106}));
  form.LogoReleased(kRightButton, 0, 3, 3);
  EXPECT_EQ(form.C.logoCursor, 105);
  // Six ticks so far: LogoTickCount stands at 0, so the alternation goes on with 105.
  EXPECT_EQ(LogoCursors(2), (std::vector<int>{105, 104}));
}

TEST_F(MainWindowLogo, PressRevealsTheVersionInTenStepsAndTheTimerStopsOnTick107) {
  EXPECT_FALSE(form.C.versionRevealTimerEnabled);
  form.LogoPressed(kLeftButton, 0, 0, 0);
  EXPECT_TRUE(form.C.versionLabelVisible);
  EXPECT_EQ(form.C.versionLabelWidth, 15);
  EXPECT_TRUE(form.C.versionRevealTimerEnabled);
  for (int tick = 1; tick <= 10; ++tick) {
    form.VersionRevealTick();
    EXPECT_EQ(form.C.versionLabelWidth, 300 * tick);
  }
  EXPECT_EQ(TicksUntilRevealStops(200), 97);  // the 107th tick in all
  EXPECT_EQ(form.RevealWidth, 32100);
  EXPECT_EQ(form.C.versionLabelWidth, 3000);
}

TEST_F(MainWindowLogo, ReleaseHidesTheLabelWhileItGoesOnGrowingUnseen) {
  form.LogoPressed(kLeftButton, 0, 0, 0);
  form.VersionRevealTick();
  form.VersionRevealTick();
  form.LogoReleased(kLeftButton, 0, 0, 0);
  EXPECT_FALSE(form.C.versionLabelVisible);
  EXPECT_EQ(TicksUntilRevealStops(200), 105);
  EXPECT_EQ(form.C.versionLabelWidth, 3000);
}

TEST_F(MainWindowLogo, ASecondPressRestartsTheReveal) {
  form.LogoPressed(kLeftButton, 0, 0, 0);
  for (int i = 0; i < 5; ++i) form.VersionRevealTick();
  form.LogoReleased(kLeftButton, 0, 0, 0);
  form.LogoPressed(kLeftButton, 0, 0, 0);
  EXPECT_TRUE(form.C.versionLabelVisible);
  EXPECT_EQ(form.C.versionLabelWidth, 15);
  form.VersionRevealTick();
  EXPECT_EQ(form.C.versionLabelWidth, 300);
  EXPECT_EQ(TicksUntilRevealStops(200), 106);

  // After the timer stopped, a press starts it again.
  form.LogoPressed(kLeftButton, 0, 0, 0);
  EXPECT_TRUE(form.C.versionRevealTimerEnabled);
  EXPECT_EQ(TicksUntilRevealStops(200), 107);
}

}  // namespace
}  // namespace tesnik
