// The logo's pointer animation and the version label reveal, tick by tick.
#include <vector>

#include "tests/ui/form1_fixture.h"

namespace tesnik {
namespace {

class Form1Logo : public Form1Fixture {
 protected:
  std::vector<int> LogoCursors(int ticks) {
    std::vector<int> cursors;
    for (int i = 0; i < ticks; ++i) {
      form.Timer2Tick();
      cursors.push_back(form.C.Image2Cursor);
    }
    return cursors;
  }
  // Timer3 ticks until it stops itself, at most `limit`.
  int TicksUntilRevealStops(int limit) {
    for (int tick = 1; tick <= limit; ++tick) {
      form.Timer3Tick();
      if (!form.C.Timer3Enabled) return tick;
    }
    return -1;
  }
};

TEST_F(Form1Logo, FaceTalksAndSqueezesWhileHeld) {
  EXPECT_EQ(form.C.Image2Cursor, kDefaultCursor);
  EXPECT_EQ(LogoCursors(3), (std::vector<int>{105, 104, 105}));
  form.Image2MouseDown(kRightButton, 0, 3, 3);
  EXPECT_EQ(form.C.Image2Cursor, 106);
  EXPECT_EQ(LogoCursors(3), (std::vector<int>{106, 106, 106}));
  form.Image2MouseUp(kRightButton, 0, 3, 3);
  EXPECT_EQ(form.C.Image2Cursor, 105);
  // Six ticks so far: LogoTick stands at 0, so the alternation goes on with 105.
  EXPECT_EQ(LogoCursors(2), (std::vector<int>{105, 104}));
}

TEST_F(Form1Logo, PressRevealsTheVersionInTenStepsAndTheTimerStopsOnTick107) {
  EXPECT_FALSE(form.C.Timer3Enabled);
  form.Image2MouseDown(kLeftButton, 0, 0, 0);
  EXPECT_TRUE(form.C.Label17Visible);
  EXPECT_EQ(form.C.Label17Width, 15);
  EXPECT_TRUE(form.C.Timer3Enabled);
  for (int tick = 1; tick <= 10; ++tick) {
    form.Timer3Tick();
    EXPECT_EQ(form.C.Label17Width, 300 * tick);
  }
  EXPECT_EQ(TicksUntilRevealStops(200), 97);  // the 107th tick in all
  EXPECT_EQ(form.RevealWidth, 32100);
  EXPECT_EQ(form.C.Label17Width, 3000);
}

TEST_F(Form1Logo, ReleaseHidesTheLabelWhileItGoesOnGrowingUnseen) {
  form.Image2MouseDown(kLeftButton, 0, 0, 0);
  form.Timer3Tick();
  form.Timer3Tick();
  form.Image2MouseUp(kLeftButton, 0, 0, 0);
  EXPECT_FALSE(form.C.Label17Visible);
  EXPECT_EQ(TicksUntilRevealStops(200), 105);
  EXPECT_EQ(form.C.Label17Width, 3000);
}

TEST_F(Form1Logo, ASecondPressRestartsTheReveal) {
  form.Image2MouseDown(kLeftButton, 0, 0, 0);
  for (int i = 0; i < 5; ++i) form.Timer3Tick();
  form.Image2MouseUp(kLeftButton, 0, 0, 0);
  form.Image2MouseDown(kLeftButton, 0, 0, 0);
  EXPECT_TRUE(form.C.Label17Visible);
  EXPECT_EQ(form.C.Label17Width, 15);
  form.Timer3Tick();
  EXPECT_EQ(form.C.Label17Width, 300);
  EXPECT_EQ(TicksUntilRevealStops(200), 106);

  // After the timer stopped, a press starts it again.
  form.Image2MouseDown(kLeftButton, 0, 0, 0);
  EXPECT_TRUE(form.C.Timer3Enabled);
  EXPECT_EQ(TicksUntilRevealStops(200), 107);
}

}  // namespace
}  // namespace tesnik
