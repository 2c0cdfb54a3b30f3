// Cutting glyph rectangles on the canvas, storing them, and redisplaying a selection.
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"
#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

// One pointer event fed to the fixture.
struct Step {
  bool press;  // a press, else a move
  int button;
  float x;
  float y;
  int shift = 0;
};

Step Press(int button, float x, float y) { return {true, button, x, y}; }
// A drag is a left-button move, not a press. It is moves that start and grow a cut.
Step Drag(float x, float y, int shift = 0) { return {false, kLeftButton, x, y, shift}; }
// A move with any button mask, used to end a cut or only track the pointer.
Step Hover(int button, float x, float y) { return {false, button, x, y}; }

// Everything one parameterised case expects once all its steps have run.
struct CutCase {
  std::string name;
  std::vector<Step> steps;
  RectControl shape;    // the cut rectangle afterwards
  float previewWidth;   // glyphPreview afterwards
  float previewHeight;
  bool dragging;
  // The anchors are given in whole canvas units; the test divides them by 255 because Cut keeps
  // fractions.
  double anchorX;  // in canvas units
  double anchorY;
};

class MainWindowCutting : public MainWindowFixture, public ::testing::WithParamInterface<CutCase> {
 protected:
  // Presses go to Down and everything else to Move, in the order given.
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      if (s.press) {
        Down(s.button, s.x, s.y, s.shift);
      } else {
        Move(s.button, s.x, s.y, s.shift);
      }
    }
  }
};

// In every case the preview is twice the cut's size, for example a 20 × 20 cut gives a 40 × 40
// preview.
TEST_P(MainWindowCutting, RectangleAnchorsAndCutState) {
  const CutCase& c = GetParam();
  Run(c.steps);
  const RectControl& shape = logic.Cut().rect;
  EXPECT_EQ(shape.Left, c.shape.Left);
  EXPECT_EQ(shape.Top, c.shape.Top);
  EXPECT_EQ(shape.Width, c.shape.Width);
  EXPECT_EQ(shape.Height, c.shape.Height);
  EXPECT_EQ(logic.Controls().glyphPreview.Width, c.previewWidth);
  EXPECT_EQ(logic.Controls().glyphPreview.Height, c.previewHeight);
  EXPECT_EQ(logic.Cut().Dragging(), c.dragging);
  EXPECT_EQ(logic.Cut().AnchorX(), c.anchorX / 255);
  EXPECT_EQ(logic.Cut().AnchorY(), c.anchorY / 255);
}

constexpr bool kIdle = false;
constexpr bool kDragging = true;

// The anchor comes from the first left move, not the press. The rectangle floors coordinates while
// the anchor truncates, so -0.5 gives Left -1 but anchor 0. A pointer left of or above the anchor
// keeps that side at 1. Edges follow up to 256 and stay put at 257. A move with the right button,
// or with left and right together, ends the cut, and a later left move starts a new one. Middle
// and right presses leave the cut going.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, MainWindowCutting,
    ::testing::Values(
        CutCase{"AnchorIsTheFirstMoveNotThePress",
                {Press(kLeftButton, 5, 5), Drag(10.5, 20.5), Drag(30, 40)},
                {10, 20, 20, 20}, 40, 40, kDragging, 10, 20},
        CutCase{"LeftPressWithoutAMoveEmptiesTheRectangle",
                {Drag(10, 10), Drag(20, 30), Hover(0, 50, 50), Press(kLeftButton, 60, 60)},
                {10, 10, 0, 0}, 20, 40, kIdle, 10, 10},
        CutCase{"PressingAgainWithoutAMoveContinuesTheCut",
                {Drag(10, 10), Drag(20, 20), Press(kLeftButton, 40, 40), Drag(30, 35)},
                {10, 10, 20, 25}, 40, 50, kDragging, 10, 10},
        CutCase{"NeverLeftOfOrAboveTheAnchor", {Drag(100, 100), Drag(50, 50)},
                {100, 100, 1, 1}, 2, 2, kDragging, 100, 100},
        CutCase{"EachEdgeFollowsOnItsOwn", {Drag(100, 100), Drag(120.5, 90)},
                {100, 100, 20, 1}, 40, 2, kDragging, 100, 100},
        CutCase{"EdgesReach256", {Drag(0, 0), Drag(256.5, 256.9)},
                {0, 0, 256, 256}, 512, 512, kDragging, 0, 0},
        CutCase{"EdgesStopAt257", {Drag(0, 0), Drag(256, 256), Drag(257, 300)},
                {0, 0, 256, 256}, 512, 512, kDragging, 0, 0},
        CutCase{"OneEdgeOutsideTheOtherFollows", {Drag(0, 0), Drag(300, 100)},
                {0, 0, 1, 100}, 2, 200, kDragging, 0, 0},
        CutCase{"StartJustLeftOfTheCanvas", {Drag(-0.5, 10.5)},
                {-1, 10, 1, 1}, 2, 2, kDragging, 0, 10},
        CutCase{"StartAboveTheCanvas", {Drag(4, -1.5), Drag(6, 3)},
                {4, -2, 2, 5}, 4, 10, kDragging, 4, -1},
        CutCase{"LeftAndRightTogetherEndTheCut",
                {Drag(10, 10), Drag(20, 20), Hover(3, 30, 30), Drag(40, 45)},
                {40, 45, 1, 1}, 2, 2, kDragging, 40, 45},
        CutCase{"RightDragEndsTheCut", {Drag(10, 10), Hover(kRightButton, 30, 30)},
                {10, 10, 1, 1}, 2, 2, kIdle, 10, 10},
        CutCase{"OtherPressesLeaveTheCutGoing",
                {Drag(10, 10), Press(kMiddleButton, 0, 0), Press(kRightButton, 0, 0), Drag(15, 12)},
                {10, 10, 5, 2}, 10, 4, kDragging, 10, 10},
        CutCase{"ShiftDuringACutStillGrowsIt", {Drag(10, 10), Drag(100.5, 50, kShiftKey)},
                {10, 10, 90, 40}, 180, 80, kDragging, 10, 10}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

using MainWindowCanvas = MainWindowFixture;

// During a cut the X and Y readouts show the anchor in the dark colour. Once a buttonless move
// ends it, they show the pointer, and the colours of the two readout pairs swap.
TEST_F(MainWindowCanvas, ReadoutsShowTheAnchorDuringACutAndThePointerOtherwise) {
  Down(kLeftButton, 10.5, 10.5);
  EXPECT_EQ(logic.Controls().readouts[0].ForeColour, kReadoutDark);
  EXPECT_EQ(logic.Controls().readouts[2].ForeColour, kReadoutMid);
  Move(kLeftButton, 10.5, 10.5);
  EXPECT_EQ(logic.Controls().readouts[0].Caption, "X=0.0392156862745098");
  EXPECT_EQ(logic.Controls().readouts[1].Caption, "Y=0.0392156862745098");
  // The preview picture is shifted by -2 × the anchor unit, so 10 gives -20 (and 100 gives -200
  // below).
  EXPECT_EQ(logic.Controls().previewPictureLeft, -20);
  EXPECT_EQ(logic.Controls().previewPictureTop, -20);
  Move(kLeftButton, 30.5, 12);
  EXPECT_EQ(logic.Controls().readouts[0].Caption, "X=0.0392156862745098");
  EXPECT_EQ(logic.Controls().readouts[2].Caption, "Width: 20");
  EXPECT_EQ(logic.Controls().readouts[3].Caption, "Height: 2");

  // This move has no button, so it ends the cut. Width and Height keep the last cut's size.
  Move(0, 10.5, 200);
  EXPECT_EQ(logic.Controls().readouts[0].Caption, "X=0.03921568627451");
  EXPECT_EQ(logic.Controls().readouts[1].Caption, "Y=0.784313725490196");
  EXPECT_EQ(logic.Controls().readouts[0].ForeColour, kReadoutMid);
  EXPECT_EQ(logic.Controls().readouts[1].ForeColour, kReadoutMid);
  EXPECT_EQ(logic.Controls().readouts[2].ForeColour, kReadoutDark);
  EXPECT_EQ(logic.Controls().readouts[3].ForeColour, kReadoutDark);
  EXPECT_EQ(logic.Controls().readouts[2].Caption, "Width: 20");  // the last cut's size stays
}

// A press with any button hands the preview the reference picture and cuts a running notice down
// to 1 tick, so the next tick hides it.
TEST_F(MainWindowCanvas, PressGivesThePreviewTheReferencePictureAndCutsTheNoticeShort) {
  logic.ShowNotice(" Alignment saved! ", 30);
  Down(kMiddleButton, 1, 1);
  EXPECT_EQ(logic.Controls().previewPicture, logic.Controls().referencePicture);
  EXPECT_EQ(logic.Controls().noticeTicks, 1);
  EXPECT_TRUE(logic.Controls().notice.Visible);
  logic.NoticeTick();
  EXPECT_FALSE(logic.Controls().notice.Visible);
}

// The anchor is 100, 10; the pointer at 112, 24.5 gives 12 × 14. The stored entry keeps its own
// baseline of -7.
TEST_F(MainWindowCanvas, RightPressStoresTheRectangleAtTheAnchorAndKeepsTheBaseline) {
  EditEntry(3, [&](GlyphEntry& entry) { entry.baseline = -7; });
  logic.SetListIndex(3);
  Move(kLeftButton, 100.5, 10);
  Move(kLeftButton, 112, 24.5);
  Down(kRightButton, 0, 0);
  EXPECT_EQ(table.At(3), (GlyphEntry{100.0 / 255, 10.0 / 255, 12, 14, -7}));
  EXPECT_EQ(logic.Controls().notice.Caption, " Coordinates saved! ");
  // The notice goes; the status line keeps what was stored.
  EXPECT_EQ(logic.Controls().outcome, "Cut stored for '$'");
  EXPECT_TRUE(logic.Controls().notice.Visible);
  EXPECT_EQ(logic.Controls().noticeTicks, 30);
  EXPECT_TRUE(logic.Controls().noticeTimerEnabled);
}

// Selecting entry 9 redisplays its 7 × 8 size but leaves the anchor at 20, 30. The right press
// stores that anchor together with the shown size.
TEST_F(MainWindowCanvas, RightPressAfterSelectingAnotherEntryTakesTheLastCutsAnchor) {
  Move(kLeftButton, 20, 30);
  Move(kLeftButton, 25, 35);
  SetEntry(9, {50.0 / 255, 60.0 / 255, 7, 8, 3});
  logic.SetListIndex(9);
  Down(kRightButton, 0, 0);
  EXPECT_EQ(table.At(9), (GlyphEntry{20.0 / 255, 30.0 / 255, 7, 8, 3}));
}

// With no cut ever made, the anchor is 0, 0, so only the entry's size and baseline survive.
TEST_F(MainWindowCanvas, RightPressBeforeAnyCutStoresTheOrigin) {
  SetEntry(4, {50.0 / 255, 60.0 / 255, 7, 8, 3});
  logic.SetListIndex(4);
  Down(kRightButton, 0, 0);
  EXPECT_EQ(table.At(4), (GlyphEntry{0, 0, 7, 8, 3}));
}

// Shift alone pans with the unrounded position: 223.5 gives -760, as in the magnifier's own pan
// table.
TEST_F(MainWindowCanvas, ShiftMovesPanTheMagnifierWithTheUnroundedPosition) {
  MagnifierLogic& magnifier = logic.Magnifier();
  magnifier.controls.cutRect = {8, 8, 4, 4};
  Move(0, 33.5, 223.5, kShiftKey);
  EXPECT_EQ(magnifier.controls.magnifiedLeft, 0);  // 33.5 / 2 truncates to 16
  EXPECT_EQ(magnifier.controls.magnifiedTop, -760);
  EXPECT_EQ(magnifier.controls.cutRect.Width, 0);
  EXPECT_EQ(magnifier.controls.cutRect.Height, 0);
  EXPECT_FALSE(magnifier.controls.Visible);

  Move(kLeftButton, 100.5, 50, kShiftKey);  // a cut start pans as well
  EXPECT_EQ(magnifier.controls.magnifiedLeft, -272);
  // Shift with Ctrl is not Shift alone, so the earlier -272 stays.
  Move(0, 150, 150, kShiftKey | kCtrlKey);  // Shift must be alone
  EXPECT_EQ(magnifier.controls.magnifiedLeft, -272);
}

// With no pan, view pixel 40, 80 falls on units 10, 20. The canvas move then grows that same cut
// to 30, 45, giving 20 × 25.
TEST_F(MainWindowCanvas, CutsInTheMagnifierAndOnTheCanvasShareOneCut) {
  MagnifierLogic& magnifier = logic.Magnifier();
  magnifier.ViewMoved(kLeftButton, 0, 40, 80);  // units 10, 20
  Move(kLeftButton, 30, 45);
  EXPECT_EQ(logic.Cut().AnchorX(), 10.0 / 255);
  EXPECT_EQ(logic.Cut().rect.Width, 20);
  EXPECT_EQ(logic.Cut().rect.Height, 25);
  Down(kRightButton, 0, 0);
  EXPECT_EQ(Selected(), (GlyphEntry{10.0 / 255, 20.0 / 255, 20, 25, 0}));
}

// Selection copies the stored entry into the cut rectangle and draws the preview at twice its
// size, with top 26 from baseline -13. The preview keeps left 34 from the earlier drag, and the
// magnifier rectangle is emptied. The running cut and its anchor of 3 are untouched.
TEST_F(MainWindowCanvas, SelectionShowsTheStoredEntry) {
  SetEntry(7, {100.0 / 255, 10.0 / 255, 12, 14, -13});
  Down(kLeftButton, 3, 3);
  Move(kLeftButton, 3, 3);
  logic.DragAlignment(kLeftButton, 0, 34, 40);  // the preview moved to the left edge 34
  logic.Magnifier().controls.cutRect = {8, 8, 4, 4};
  logic.SetListIndex(7);

  const MainWindowControls& c = logic.Controls();
  EXPECT_EQ(c.indexReadout, "7");
  EXPECT_EQ(logic.Cut().rect.Left, 100);
  EXPECT_EQ(logic.Cut().rect.Top, 10);
  EXPECT_EQ(logic.Cut().rect.Width, 12);
  EXPECT_EQ(logic.Cut().rect.Height, 14);
  EXPECT_EQ(c.glyphPreview.Top, 26);
  EXPECT_EQ(c.glyphPreview.Width, 24);
  EXPECT_EQ(c.glyphPreview.Height, 28);
  EXPECT_EQ(c.glyphPreview.Left, 34);
  EXPECT_EQ(c.previewPictureLeft, -200);
  EXPECT_EQ(c.previewPictureTop, -20);
  EXPECT_EQ(c.baselineReadout, "-13");
  EXPECT_EQ(c.readouts[0].Caption, "X=0.392156862745098");
  EXPECT_EQ(c.readouts[1].Caption, "Y=0.0392156862745098");
  EXPECT_EQ(c.readouts[2].Caption, "Width: 12");
  EXPECT_EQ(c.readouts[3].Caption, "Height: 14");
  EXPECT_EQ(c.readouts[0].ForeColour, kReadoutDark);  // colours stay those of the cut
  EXPECT_EQ(c.readouts[2].ForeColour, kReadoutMid);
  EXPECT_EQ(logic.Magnifier().controls.cutRect.Width, 0);
  EXPECT_EQ(logic.Magnifier().controls.cutRect.Height, 0);
  EXPECT_EQ(logic.Cut().Dragging(), true);
  EXPECT_EQ(logic.Cut().AnchorX(), 3.0 / 255);
}

// Values past the 16-bit range are held at 32767 or -32768. For example, x 200 scales to 51000 and
// shows 32767, and width 20000 doubles to 40000 and shows 32767.
TEST_F(MainWindowCanvas, SelectionBeyondThe16BitDisplayRangeIsShownClamped) {
  // Only a hand-made preset can store such entries.
  struct Case {
    GlyphEntry entry;
    RectControl shape;
    RectControl preview;  // Left unused
    const char* x;
  };
  const Case cases[] = {
      {{200, -200, 20000, -20000, 30000}, {32767, -32768, 20000, -20000}, {0, 32767, 32767, -32768}, "X=200"},
      {{1e300, 0, 0, 0, -30000}, {32767, 0, 0, 0}, {0, -32716, 0, 0}, "X=1E+300"},
  };
  for (const Case& c : cases) {
    SetEntry(1, c.entry);
    // Selecting another index first makes the later selection of 1 a change, so the display runs
    // again.
    logic.SetListIndex(0);
    ASSERT_NO_THROW(logic.SetListIndex(1));
    EXPECT_EQ(logic.Cut().rect.Left, c.shape.Left);
    EXPECT_EQ(logic.Cut().rect.Top, c.shape.Top);
    EXPECT_EQ(logic.Cut().rect.Width, c.shape.Width);
    EXPECT_EQ(logic.Cut().rect.Height, c.shape.Height);
    EXPECT_EQ(logic.Controls().glyphPreview.Top, c.preview.Top);
    EXPECT_EQ(logic.Controls().glyphPreview.Width, c.preview.Width);
    EXPECT_EQ(logic.Controls().glyphPreview.Height, c.preview.Height);
    EXPECT_EQ(logic.Controls().baselineReadout, IntText(c.entry.baseline));
    EXPECT_EQ(logic.Controls().readouts[0].Caption, c.x);
  }
}

// Index 105 is the last valid entry. Selecting it again does nothing, shown by the hand-set width
// 99 surviving. Both 106 and -1 raise IndexError and leave the selection and rectangle as they
// were.
TEST_F(MainWindowCanvas, SelectionRunsOnlyOnAChangeAndRefusesIndexesOutsideTheTable) {
  logic.SetListIndex(105);
  logic.Cut().rect.Width = 99;
  logic.SetListIndex(105);
  EXPECT_EQ(logic.Cut().rect.Width, 99);
  EXPECT_THROW(logic.SetListIndex(106), IndexError);
  EXPECT_THROW(logic.SetListIndex(-1), IndexError);
  EXPECT_EQ(logic.Controls().selectedIndex, 105);
  EXPECT_EQ(logic.Cut().rect.Width, 99);
}

}  // namespace
}  // namespace tesnik
