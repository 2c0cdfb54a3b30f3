// Start-up and closing of the main window.
#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

using MainWindowStartup = MainWindowFixture;

// Right after load, entry 0 shows zero readouts, the notice and its timer are off, and no message
// has been shown.
TEST_F(MainWindowStartup, ShowsEntryZeroWithDefaultsAndAHiddenMagnifier) {
  const MainWindowControls& c = logic.Controls();
  EXPECT_TRUE(c.Visible);
  EXPECT_EQ(c.selectedIndex, 0);
  EXPECT_EQ(c.indexReadout, "0");
  EXPECT_EQ(c.baselineReadout, "0");
  EXPECT_EQ(c.readouts[0].Caption, "X=0");
  EXPECT_EQ(c.readouts[1].Caption, "Y=0");
  EXPECT_EQ(c.readouts[2].Caption, "Width: 0");
  EXPECT_EQ(c.readouts[3].Caption, "Height: 0");
  EXPECT_EQ(logic.Cut().rect.Width, 0);
  EXPECT_EQ(c.glyphPreview.Top, 52);
  EXPECT_EQ(c.referencePicture, FontSheet());
  EXPECT_EQ(Texts().Resolution1, "240");
  EXPECT_EQ(Texts().Resolution2, "512");
  EXPECT_EQ(c.oldButtonColour, kOldHighlight);
  EXPECT_EQ(c.newButtonColour, kPlainButton);
  EXPECT_FALSE(c.notice.Visible);
  EXPECT_FALSE(c.noticeTimerEnabled);
  EXPECT_EQ(logic.Memory().GameDirectory, testing::NativePath("/game"));

  // The magnifier is loaded hidden; start-up replaces its own cursor 101 by 103.
  ASSERT_NE(logic.MagnifierIfLoaded(), nullptr);
  EXPECT_FALSE(logic.MagnifierIfLoaded()->controls.Visible);
  EXPECT_EQ(logic.MagnifierIfLoaded()->controls.viewCursor, kInvertingArrowCursor);
  EXPECT_EQ(c.canvasCursor, kInvertingArrowCursor);
  EXPECT_TRUE(platform.Messages.empty());
}

// Quitting while the magnifier is shown unloads it along with the main window and resets the
// toggle to 0.
TEST_F(MainWindowStartup, QuitWithTheMagnifierShownClosesBothWindows) {
  logic.SetMagnifierToggle(1);
  ASSERT_TRUE(logic.Magnifier().controls.Visible);
  logic.QuitClicked();
  EXPECT_TRUE(logic.Unloaded());
  EXPECT_EQ(logic.MagnifierIfLoaded(), nullptr);
  EXPECT_EQ(logic.Controls().magnifierToggle, 0);
}

// UnloadMagnifier closes only the magnifier. Calling Magnifier() afterwards loads it again,
// hidden.
TEST_F(MainWindowStartup, ClosingTheMagnifierAloneKeepsTheMainWindow) {
  logic.SetMagnifierToggle(1);
  logic.UnloadMagnifier();
  EXPECT_FALSE(logic.Unloaded());
  EXPECT_EQ(logic.MagnifierIfLoaded(), nullptr);
  EXPECT_EQ(logic.Controls().magnifierToggle, 0);
  // Referred to again, it comes back hidden with its own load step.
  EXPECT_FALSE(logic.Magnifier().controls.Visible);
  EXPECT_EQ(logic.Magnifier().controls.viewCursor, kMagnifierArrowCursor);
  // Unloading the main window also drops the magnifier it loaded again.
  logic.Unload();
  EXPECT_TRUE(logic.Unloaded());
  EXPECT_EQ(logic.MagnifierIfLoaded(), nullptr);
}

}  // namespace
}  // namespace tesnik
