// The magnifier's own controls: load step, panning, the AXES check and the colour options.
#include <gtest/gtest.h>

#include <optional>

#include "core/errors.h"
#include "tests/ui/magnifier_session.h"

namespace tesnik {
namespace {

using testing::MagnifierSession;

// FormLoad puts the magnifier arrow cursor on the view before any check box or option has been
// touched.
TEST(Form2Load, SetsTheMagnifierArrowOnTheView) {
  MagnifierSession session;
  Form2 magnifier(session.form);
  magnifier.FormLoad();
  EXPECT_EQ(magnifier.C.Picture1Cursor, kMagnifierArrowCursor);
}

struct PanCase {
  float unit;
  float offset;
};

// In each case both coordinates get the same unit. Units up to 32.5 give offset 0 and units from
// 224 up give -768, so the image is clamped at both ends. 100.5 and 101 land on the same offset,
// while 223.5 and 224 differ.
TEST(Form2PanMagnifier, CentresTheUnitWithoutLeavingTheCanvas) {
  const PanCase cases[] = {{-3, 0},   {0, 0},       {32, 0},       {32.5F, 0},  {100.5F, -272},
                           {101, -272}, {223.5F, -760}, {224, -768}, {300, -768}};
  for (const PanCase& c : cases) {
    SCOPED_TRACE(c.unit);
    MagnifierSession session;
    Form2& magnifier = session.Magnifier();
    // Shape1 starts with a non-zero size so the test can see that panning clears it.
    magnifier.C.Shape1 = {8, 12, 40, 20};
    magnifier.PanMagnifier(c.unit, c.unit);
    EXPECT_EQ(magnifier.C.Image1Left, c.offset);
    EXPECT_EQ(magnifier.C.Image1Top, c.offset);
    EXPECT_EQ(magnifier.C.Shape1.Width, 0);
    EXPECT_EQ(magnifier.C.Shape1.Height, 0);
    EXPECT_EQ(magnifier.C.Shape1.Left, 8);  // only the size is cleared
  }
}

// Different x and y show which axis feeds which offset. 100.5 gives -272 as in the table above,
// and 230 clamps to -768 like 224 and 300.
TEST(Form2PanMagnifier, TakesLeftFromXAndTopFromY) {
  MagnifierSession session;
  Form2& magnifier = session.Magnifier();
  magnifier.PanMagnifier(100.5F, 230);
  EXPECT_EQ(magnifier.C.Image1Left, -272);
  EXPECT_EQ(magnifier.C.Image1Top, -768);
}

struct AxesCase {
  std::int16_t from;
  std::int16_t value;
  int cursor;
  bool linesVisible;
};

// Each case first sets `from`, so the second call is a real change and the click runs. The greyed
// value 2 gives the same cursor and hidden lines as 0, but it is still stored as the setting.
TEST(Form2Axes, ValueSetsCursorLinesAndSetting) {
  const AxesCase cases[] = {
      {0, 1, kInvertingPixelCursor, true},
      {1, 0, kInvertingArrowCursor, false},
      {1, 2, kInvertingArrowCursor, false},  // greyed, as a preset may leave it
      {2, 1, kInvertingPixelCursor, true},
  };
  for (const AxesCase& c : cases) {
    SCOPED_TRACE(c.value);
    MagnifierSession session;
    Form2& magnifier = session.Magnifier();
    magnifier.SetCheck1(c.from);
    magnifier.SetCheck1(c.value);
    EXPECT_EQ(magnifier.C.Check1Value, c.value);
    EXPECT_EQ(magnifier.C.Picture1Cursor, c.cursor);
    EXPECT_EQ(magnifier.C.Line1.Visible, c.linesVisible);
    EXPECT_EQ(magnifier.C.Line2.Visible, c.linesVisible);
    EXPECT_EQ(session.state.MagnifierCodz, std::optional<double>(c.value));
  }
}

// FormLoad leaves the check at 0, so setting 0 again changes nothing: the FormLoad cursor stays
// and no setting is written.
TEST(Form2Axes, UnchangedValueRunsNoClick) {
  MagnifierSession session;
  Form2 magnifier(session.form);
  magnifier.FormLoad();
  magnifier.SetCheck1(0);
  EXPECT_EQ(magnifier.C.Picture1Cursor, kMagnifierArrowCursor);
  EXPECT_FALSE(session.state.MagnifierCodz.has_value());
}

// 3, -1 and 256 all lie outside 0..2 and throw ConversionError. The state set by the earlier value
// 1 must survive intact.
TEST(Form2Axes, RefusesValuesOutsideTheCheckBoxRangeAndKeepsEverything) {
  for (std::int16_t bad : {std::int16_t{3}, std::int16_t{-1}, std::int16_t{256}}) {
    SCOPED_TRACE(bad);
    MagnifierSession session;
    Form2& magnifier = session.Magnifier();
    magnifier.SetCheck1(1);
    EXPECT_THROW(magnifier.SetCheck1(bad), ConversionError);
    EXPECT_EQ(magnifier.C.Check1Value, 1);
    EXPECT_EQ(magnifier.C.Picture1Cursor, kInvertingPixelCursor);
    EXPECT_TRUE(magnifier.C.Line1.Visible);
    EXPECT_EQ(session.state.MagnifierCodz, std::optional<double>(1));
  }
}

// Indices 0 to 2 each pick their kCrosshairColours entry for both lines and store the index as the
// setting.
TEST(Form2ColourOptions, SelectedOptionColoursBothLinesAndIsKept) {
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    MagnifierSession session;
    Form2& magnifier = session.Magnifier();
    magnifier.SelectOption1(index);
    EXPECT_EQ(magnifier.C.Option1Index, index);
    EXPECT_EQ(magnifier.C.Line1.Colour, kCrosshairColours[index]);
    EXPECT_EQ(magnifier.C.Line2.Colour, kCrosshairColours[index]);
    EXPECT_EQ(session.state.MagnifierCodzColour, index);
  }
}

TEST(Form2ColourOptions, SelectingTheSelectedOptionRunsNoClick) {
  MagnifierSession session;
  Form2& magnifier = session.Magnifier();
  magnifier.SelectOption1(1);
  // Resetting the stored index lets the test detect whether the repeated selection wrote it again.
  session.state.MagnifierCodzColour = 0;  // as if something else had changed it since
  magnifier.SelectOption1(1);
  EXPECT_EQ(session.state.MagnifierCodzColour, 0);
}

TEST(Form2ColourOptions, RefusesAnIndexOutsideTheOptions) {
  for (int bad : {3, -1}) {
    SCOPED_TRACE(bad);
    MagnifierSession session;
    Form2& magnifier = session.Magnifier();
    magnifier.SelectOption1(2);
    // Both the selection and the click handler refuse the index before changing anything, so
    // option 2's state stays.
    EXPECT_THROW(magnifier.SelectOption1(bad), ConversionError);
    EXPECT_THROW(magnifier.Option1Click(bad), ConversionError);
    EXPECT_EQ(magnifier.C.Option1Index, 2);
    EXPECT_EQ(magnifier.C.Line1.Colour, kCrosshairColours[2]);
    EXPECT_EQ(session.state.MagnifierCodzColour, 2);
  }
}

}  // namespace
}  // namespace tesnik
