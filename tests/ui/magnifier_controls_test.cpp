// The magnifier's own controls: load step, panning, the AXES check and the colour options.
#include <gtest/gtest.h>

#include <optional>

#include "core/errors.h"
#include "tests/ui/magnifier_session.h"

namespace tesnik {
namespace {

using testing::MagnifierSession;

// Builds its own MagnifierLogic over the session's cut, platform and main logic so that Load runs
// here, and the test can check that Load alone puts the magnifier arrow on the view.
TEST(MagnifierLoad, SetsTheMagnifierArrowOnTheView) {
  MagnifierSession session;
  MagnifierLogic magnifier(session.logic.Cut(), session.platform, session.logic);
  magnifier.Load();
  EXPECT_EQ(magnifier.controls.viewCursor, kMagnifierArrowCursor);
}

// One pan position, passed as both x and y, and the offset expected in both magnifiedLeft and
// magnifiedTop.
struct PanCase {
  float unit;
  float offset;
};

// The expected offsets fit -8 × (unit / 2 truncated − 16), held between -768 and 0. For example,
// 100.5 gives 50, so -272; 223.5 gives 111, so -760; 300 gives 150, held at -768; 32.5 gives 16
// and -3 gives -1, both ending at 0.
TEST(MagnifierPan, CentresTheUnitWithoutLeavingTheCanvas) {
  const PanCase cases[] = {{-3, 0},   {0, 0},       {32, 0},       {32.5F, 0},  {100.5F, -272},
                           {101, -272}, {223.5F, -760}, {224, -768}, {300, -768}};
  for (const PanCase& c : cases) {
    SCOPED_TRACE(c.unit);
    MagnifierSession session;
    MagnifierLogic& magnifier = session.Magnifier();
    // A non-empty rectangle is set first so the pan visibly clears its width and height.
    magnifier.controls.cutRect = {8, 12, 40, 20};
    magnifier.PanMagnifier(c.unit, c.unit);
    EXPECT_EQ(magnifier.controls.magnifiedLeft, c.offset);
    EXPECT_EQ(magnifier.controls.magnifiedTop, c.offset);
    EXPECT_EQ(magnifier.controls.cutRect.Width, 0);
    EXPECT_EQ(magnifier.controls.cutRect.Height, 0);
    EXPECT_EQ(magnifier.controls.cutRect.Left, 8);  // only the size is cleared
  }
}

// Different x and y show that each offset has its own source: 230 / 2 = 115 would give -792, which
// is held at -768.
TEST(MagnifierPan, TakesLeftFromXAndTopFromY) {
  MagnifierSession session;
  MagnifierLogic& magnifier = session.Magnifier();
  magnifier.PanMagnifier(100.5F, 230);
  EXPECT_EQ(magnifier.controls.magnifiedLeft, -272);
  EXPECT_EQ(magnifier.controls.magnifiedTop, -768);
}

// The check is set to `from` first so that setting `value` is a real change.
struct AxesCase {
  std::int16_t from;
  std::int16_t value;
  int cursor;
  bool linesVisible;
};

// Only the value 1 gives the pixel cursor and shows both axis lines. Both 0 and 2 give the arrow
// cursor with hidden lines. Every value is also written to the document's magnifier settings as a
// double.
TEST(MagnifierAxes, ValueSetsCursorLinesAndSetting) {
  const AxesCase cases[] = {
      {0, 1, kInvertingPixelCursor, true},
      {1, 0, kInvertingArrowCursor, false},
      {1, 2, kInvertingArrowCursor, false},  // greyed, as a preset may leave it
      {2, 1, kInvertingPixelCursor, true},
  };
  for (const AxesCase& c : cases) {
    SCOPED_TRACE(c.value);
    MagnifierSession session;
    MagnifierLogic& magnifier = session.Magnifier();
    magnifier.SetAxesCheck(c.from);
    magnifier.SetAxesCheck(c.value);
    EXPECT_EQ(magnifier.controls.axesCheck, c.value);
    EXPECT_EQ(magnifier.controls.viewCursor, c.cursor);
    EXPECT_EQ(magnifier.controls.verticalAxis.Visible, c.linesVisible);
    EXPECT_EQ(magnifier.controls.horizontalAxis.Visible, c.linesVisible);
    EXPECT_EQ(session.Doc().Magnifier().axes, std::optional<double>(c.value));
  }
}

// Setting 0 just after Load leaves the arrow cursor and stores nothing. The check therefore
// already holds 0, and an unchanged value skips the click handling.
TEST(MagnifierAxes, UnchangedValueRunsNoClick) {
  MagnifierSession session;
  MagnifierLogic magnifier(session.logic.Cut(), session.platform, session.logic);
  magnifier.Load();
  magnifier.SetAxesCheck(0);
  EXPECT_EQ(magnifier.controls.viewCursor, kMagnifierArrowCursor);
  EXPECT_FALSE(session.Doc().Magnifier().axes.has_value());
}

// Each out-of-range value raises ConversionError, and everything set by the earlier 1 stays: the
// check, cursor, lines and stored setting.
TEST(MagnifierAxes, RefusesValuesOutsideTheCheckBoxRangeAndKeepsEverything) {
  for (std::int16_t bad : {std::int16_t{3}, std::int16_t{-1}, std::int16_t{256}}) {
    SCOPED_TRACE(bad);
    MagnifierSession session;
    MagnifierLogic& magnifier = session.Magnifier();
    magnifier.SetAxesCheck(1);
    EXPECT_THROW(magnifier.SetAxesCheck(bad), ConversionError);
    EXPECT_EQ(magnifier.controls.axesCheck, 1);
    EXPECT_EQ(magnifier.controls.viewCursor, kInvertingPixelCursor);
    EXPECT_TRUE(magnifier.controls.verticalAxis.Visible);
    EXPECT_EQ(session.Doc().Magnifier().axes, std::optional<double>(1));
  }
}

// Indexes 0 to 2 are the valid options. Each one colours both axis lines from kCrosshairColours
// and is written to the document.
TEST(MagnifierColourOptions, SelectedOptionColoursBothLinesAndIsKept) {
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    MagnifierSession session;
    MagnifierLogic& magnifier = session.Magnifier();
    magnifier.SelectAxesColour(index);
    EXPECT_EQ(magnifier.controls.axesColour, index);
    EXPECT_EQ(magnifier.controls.verticalAxis.Colour, kCrosshairColours[index]);
    EXPECT_EQ(magnifier.controls.horizontalAxis.Colour, kCrosshairColours[index]);
    EXPECT_EQ(session.Doc().Magnifier().colour, index);
  }
}

// An unchanged history count shows that re-selecting the current option records no document step.
TEST(MagnifierColourOptions, SelectingTheSelectedOptionRunsNoClick) {
  MagnifierSession session;
  MagnifierLogic& magnifier = session.Magnifier();
  magnifier.SelectAxesColour(1);
  const int steps = session.Doc().History().count();
  magnifier.SelectAxesColour(1);
  EXPECT_EQ(session.Doc().History().count(), steps);
  EXPECT_EQ(session.Doc().Magnifier().colour, 1);
}

// Both the selection setter and the chosen-event handler refuse 3 and -1, leaving option 2 in
// place.
TEST(MagnifierColourOptions, RefusesAnIndexOutsideTheOptions) {
  for (int bad : {3, -1}) {
    SCOPED_TRACE(bad);
    MagnifierSession session;
    MagnifierLogic& magnifier = session.Magnifier();
    magnifier.SelectAxesColour(2);
    EXPECT_THROW(magnifier.SelectAxesColour(bad), ConversionError);
    EXPECT_THROW(magnifier.AxesColourChosen(bad), ConversionError);
    EXPECT_EQ(magnifier.controls.axesColour, 2);
    EXPECT_EQ(magnifier.controls.verticalAxis.Colour, kCrosshairColours[2]);
    EXPECT_EQ(session.Doc().Magnifier().colour, 2);
  }
}

}  // namespace
}  // namespace tesnik
