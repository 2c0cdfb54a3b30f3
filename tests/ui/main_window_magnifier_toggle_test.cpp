// The main window's magnifier toggle, and the magnifier's close box.
#include <gtest/gtest.h>

#include <optional>

#include "core/errors.h"
#include "tests/ui/magnifier_session.h"

namespace tesnik {
namespace {

using testing::MagnifierSession;

TEST(MainWindowMagnifierToggle, FirstShowPlacesTheWindowOnceBesideTheMainWindow) {
  MagnifierSession session;
  session.logic.WindowMoved(3000, 2000);

  session.logic.SetMagnifierToggle(1);
  MagnifierLogic& magnifier = session.Magnifier();
  EXPECT_TRUE(session.logic.Controls().focusSinkRequested);
  EXPECT_TRUE(magnifier.controls.Visible);
  EXPECT_EQ(magnifier.controls.Left, 3000 - 32 * 15);
  EXPECT_EQ(magnifier.controls.Top, 2000 - 32 * 15);
  EXPECT_EQ(magnifier.controls.magnifiedPicture, session.sheet);
  EXPECT_EQ(magnifier.controls.axesColour, 0);
  EXPECT_EQ(magnifier.controls.verticalAxis.Colour, kCrosshairColours[0]);

  // The user moves it, hides it and shows it again: it stays where the user put it.
  magnifier.controls.Left = 6000;
  magnifier.controls.Top = 500;
  session.logic.FocusSinkMoved();
  session.logic.SetMagnifierToggle(0);
  EXPECT_TRUE(session.logic.Controls().focusSinkRequested);
  ASSERT_EQ(session.logic.MagnifierIfLoaded(), &magnifier);
  EXPECT_FALSE(magnifier.controls.Visible);
  session.logic.SetMagnifierToggle(1);
  EXPECT_TRUE(magnifier.controls.Visible);
  EXPECT_EQ(magnifier.controls.Left, 6000);
  EXPECT_EQ(magnifier.controls.Top, 500);
}

// Where the screen is known, the first show puts the magnifier beside the main window, never
// over its menu bar; on a screen with no room beside it, up and left of its corner as laid out.
TEST(MainWindowMagnifierToggle, FirstShowIsBesideTheMainWindowWhereTheScreenHasRoom) {
  const QSize frameExtra(2, 24);
  const struct {
    const char* name;
    int frameLeft;
    int screenWidth;
    float left;
    float top;
  } cases[] = {{"centred on 1280 pixels: room on the right", 284, 1280, (284 + 711 + 8) * 15.0F, 150 * 15.0F},
               {"room on the left only", 500, 1280, (500 - 8 - 262) * 15.0F, 150 * 15.0F},
               {"no room on either side", 200, 1000, 200 * 15.0F - 32 * 15, 150 * 15.0F - 32 * 15}};
  for (const auto& c : cases) {
    MagnifierSession session;
    session.logic.WindowMoved(c.frameLeft * 15.0F, 150 * 15.0F);
    session.logic.WindowFrameKnown(QRect(c.frameLeft, 150, 711, 680), frameExtra, QRect(0, 0, c.screenWidth, 1024));
    session.logic.SetMagnifierToggle(1);
    EXPECT_EQ(session.Magnifier().controls.Left, c.left) << c.name;
    EXPECT_EQ(session.Magnifier().controls.Top, c.top) << c.name;
  }
}

TEST(MainWindowMagnifierToggle, UnchangedValueRunsNoClick) {
  MagnifierSession session;
  session.logic.SetMagnifierToggle(0);
  EXPECT_FALSE(session.logic.Controls().focusSinkRequested);
  EXPECT_FALSE(session.Magnifier().controls.Visible);
}

TEST(MainWindowMagnifierToggle, RefusesValuesOutsideTheCheckBoxRange) {
  MagnifierSession session;
  EXPECT_THROW(session.logic.SetMagnifierToggle(3), ConversionError);
  EXPECT_EQ(session.logic.Controls().magnifierToggle, 0);
  EXPECT_FALSE(session.logic.Controls().focusSinkRequested);
}

TEST(MainWindowMagnifierToggle, ClosedWindowComesBackLaidOutAndTheNextShowRestoresItsSettings) {
  MagnifierSession session;
  session.logic.SetMagnifierToggle(1);
  session.Magnifier().SetAxesCheck(1);
  session.Magnifier().SelectAxesColour(2);

  session.logic.UnloadMagnifier();  // the close box
  EXPECT_EQ(session.logic.Controls().magnifierToggle, 0);
  EXPECT_EQ(session.logic.MagnifierIfLoaded(), nullptr);
  EXPECT_EQ(session.Doc().Magnifier().axes, std::optional<double>(1));
  EXPECT_EQ(session.Doc().Magnifier().colour, 2);

  MagnifierLogic& again = session.Magnifier();  // referred to again: created hidden, laid out
  EXPECT_FALSE(again.controls.Visible);
  EXPECT_EQ(again.controls.viewCursor, kMagnifierArrowCursor);
  EXPECT_EQ(again.controls.axesCheck, 0);
  EXPECT_FALSE(again.controls.verticalAxis.Visible);
  EXPECT_EQ(again.controls.verticalAxis.Colour, kCrosshairColours[0]);
  EXPECT_TRUE(again.controls.magnifiedPicture.isNull());
  const float laidOutLeft = again.controls.Left;

  session.logic.SetMagnifierToggle(1);
  EXPECT_TRUE(again.controls.Visible);
  EXPECT_EQ(again.controls.Left, laidOutLeft);  // not placed beside the main window again
  EXPECT_EQ(again.controls.axesCheck, 1);
  EXPECT_EQ(again.controls.viewCursor, kInvertingPixelCursor);
  EXPECT_TRUE(again.controls.verticalAxis.Visible);
  EXPECT_EQ(again.controls.axesColour, 2);
  EXPECT_EQ(again.controls.verticalAxis.Colour, kCrosshairColours[2]);
  EXPECT_EQ(again.controls.horizontalAxis.Colour, kCrosshairColours[2]);
  EXPECT_EQ(again.controls.magnifiedPicture, session.sheet);
}

struct CodzCase {
  std::optional<double> codz;  // as a click or a preset left it
  std::int16_t axes;
};

TEST(MainWindowMagnifierToggle, ShowSetsTheAxesCheckFromTheStoredSetting) {
  const CodzCase cases[] = {{std::nullopt, 0}, {0.0, 0}, {1.0, 1}, {2.0, 2}, {1.5, 2}, {0.5, 0}};
  for (const CodzCase& c : cases) {
    SCOPED_TRACE(c.codz.value_or(-1));
    MagnifierSession session;
    session.Edit([&](EditSnapshot& edit) { edit.magnifier.axes = c.codz; });
    session.logic.SetMagnifierToggle(1);
    EXPECT_EQ(session.Magnifier().controls.axesCheck, c.axes);
    // Showing the setting leaves it as it was, and the edit unchanged.
    EXPECT_EQ(session.Doc().Magnifier().axes, c.codz);
    EXPECT_EQ(session.logic.Document().History().count(), 0);
  }
}

}  // namespace
}  // namespace tesnik
