// Start-up and closing of the main window.
#include "tests/ui/form1_fixture.h"

namespace tesnik {
namespace {

using Form1Startup = Form1Fixture;

// Start-up is run by the fixture's constructor through FormLoad. It shows entry 0 with zeroed
// labels, the 240 x 512 pair with Command4 highlighted, and no notice or timer.
TEST_F(Form1Startup, ShowsEntryZeroWithDefaultsAndAHiddenMagnifier) {
  const Form1Controls& c = form.C;
  EXPECT_TRUE(c.Visible);
  EXPECT_EQ(c.List1Index, 0);
  EXPECT_EQ(c.Label13Caption, "0");
  EXPECT_EQ(c.Label5Caption, "0");
  EXPECT_EQ(c.Label2[0].Caption, "X=0");
  EXPECT_EQ(c.Label2[1].Caption, "Y=0");
  EXPECT_EQ(c.Label2[2].Caption, "Width: 0");
  EXPECT_EQ(c.Label2[3].Caption, "Height: 0");
  EXPECT_EQ(c.Shape3.Width, 0);
  EXPECT_EQ(c.Picture3.Top, 52);
  EXPECT_EQ(c.Image1Picture, FontSheet());
  EXPECT_EQ(state.Resolution1, "240");
  EXPECT_EQ(state.Resolution2, "512");
  EXPECT_EQ(c.Command4BackColour, kOldHighlight);
  EXPECT_EQ(c.Command7BackColour, kPlainButton);
  EXPECT_FALSE(c.Label3.Visible);
  EXPECT_FALSE(c.Timer1Enabled);
  EXPECT_EQ(state.GameDirectory, "/game");

  // The magnifier is loaded hidden; start-up replaces its own cursor 101 by 103.
  ASSERT_NE(form.MagnifierIfLoaded(), nullptr);
  EXPECT_FALSE(form.MagnifierIfLoaded()->C.Visible);
  EXPECT_EQ(form.MagnifierIfLoaded()->C.Picture1Cursor, kInvertingArrowCursor);
  EXPECT_EQ(c.Picture1Cursor, kInvertingArrowCursor);
  // A normal start-up shows no messages.
  EXPECT_TRUE(platform.Messages.empty());
}

// Quitting while the magnifier is shown unloads both windows and unticks Check1.
TEST_F(Form1Startup, QuitWithTheMagnifierShownClosesBothWindows) {
  form.SetCheck1(1);
  ASSERT_TRUE(form.Magnifier().C.Visible);
  form.Command3Click();
  EXPECT_TRUE(form.Unloaded());
  EXPECT_EQ(form.MagnifierIfLoaded(), nullptr);
  EXPECT_EQ(form.C.Check1Value, 0);
}

// Unloading only the magnifier leaves the main window loaded and unticks Check1.
TEST_F(Form1Startup, ClosingTheMagnifierAloneKeepsTheMainWindow) {
  form.SetCheck1(1);
  form.UnloadMagnifier();
  EXPECT_FALSE(form.Unloaded());
  EXPECT_EQ(form.MagnifierIfLoaded(), nullptr);
  EXPECT_EQ(form.C.Check1Value, 0);
  // Referred to again, it comes back hidden with its own load step.
  EXPECT_FALSE(form.Magnifier().C.Visible);
  // Without start-up's cursor swap, the reloaded magnifier keeps its own arrow rather than the
  // inverting one.
  EXPECT_EQ(form.Magnifier().C.Picture1Cursor, kMagnifierArrowCursor);
  form.FormUnload();
  EXPECT_TRUE(form.Unloaded());
  // Unloading the main window also unloads a magnifier loaded after start-up.
  EXPECT_EQ(form.MagnifierIfLoaded(), nullptr);
}

}  // namespace
}  // namespace tesnik
