// The baseline alignment panel: the preview drag, the rulers and the baseline store.
#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

// Every test starts with entry 2 selected, holding a 12 × 12 cut and baseline -13.
class MainWindowAlignment : public MainWindowFixture {
 protected:
  MainWindowAlignment() {
    // The fields are x and y as fractions of 255, then width, height and baseline.
    SetEntry(2, {100.0 / 255, 10.0 / 255, 12, 12, -13});  // a preview 24 pixels high
    logic.SetListIndex(2);
  }
  // Reorders the arguments for PanelMoved, which takes button and modifiers before x and y.
  void Bars(int button, float x, float y, int shift = 0) { logic.PanelMoved(button, shift, x, y); }
};

struct DragCase {
  float x;
  float y;
  float left;
  float top;
  const char* baseline;
};

// Top is y − 24 snapped down to even (41 → 16, 77 → 52, -3 → -28), and the readout is (top − 52) /
// 2: 16 gives -18, 76 gives 12, 976 gives 462. Whole x snaps down to even (11 → 10, -3 → -4),
// while the half-pixel x values are kept as given.
TEST_F(MainWindowAlignment, LeftDragSnapsThePreviewToEvenPixelsAndShowsTheBaseline) {
  const DragCase cases[] = {
      {10, 41, 10, 16, "-18"},   {11, 40, 10, 16, "-18"},  {10.5, 24, 10.5, 0, "-26"},
      {11.5, 25, 11.5, 0, "-26"}, {-3, -3, -4, -28, "-40"}, {0, 100, 0, 76, "12"},
      {0, 78, 0, 54, "1"},       {0, 77, 0, 52, "0"},      {0, 1000, 0, 976, "462"},
  };
  for (const DragCase& c : cases) {
    Bars(kLeftButton, c.x, c.y);
    EXPECT_EQ(logic.Controls().glyphPreview.Left, c.left) << c.x << ", " << c.y;
    EXPECT_EQ(logic.Controls().glyphPreview.Top, c.top) << c.x << ", " << c.y;
    EXPECT_EQ(logic.Controls().baselineReadout, c.baseline) << c.x << ", " << c.y;
  }
}

struct RulerCase {
  int button;
  int shift;
  float ruler1;  // ruler 1's Top afterwards
  float ruler2;  // ruler 2's
};

// With the middle button alone, Shift alone moves ruler 1. Any other modifier set, or none, moves
// ruler 2. Adding the left button, or using the right button, moves neither ruler, and the preview
// and baseline never change.
TEST_F(MainWindowAlignment, MiddleDragMovesARulerByTheModifiers) {
  const RulerCase cases[] = {
      {kMiddleButton, kShiftKey, 30.5, -20},
      {kMiddleButton, 0, -500, 30.5},
      {kMiddleButton, kShiftKey | kCtrlKey, -500, 30.5},
      {kMiddleButton, kShiftKey | kAltKey, -500, 30.5},
      {kMiddleButton, kCtrlKey, -500, 30.5},
      {kMiddleButton | kLeftButton, kShiftKey, -500, -20},
      {kRightButton, 0, -500, -20},
      {kRightButton | kLeftButton, 0, -500, -20},
  };
  const RectControl preview = logic.Controls().glyphPreview;
  for (const RulerCase& c : cases) {
    // These two drags put the rulers back to -500 and -20 before each case, and show that the y
    // argument becomes the ruler's top.
    logic.DragAlignment(kMiddleButton, kShiftKey, 0, -500);  // the rulers where they start
    logic.DragAlignment(kMiddleButton, 0, 0, -20);
    Bars(c.button, 40, 30.5, c.shift);
    EXPECT_EQ(logic.Controls().ruler1Top, c.ruler1) << c.button << "/" << c.shift;
    EXPECT_EQ(logic.Controls().ruler2Top, c.ruler2) << c.button << "/" << c.shift;
    EXPECT_EQ(logic.Controls().glyphPreview.Top, preview.Top);
    EXPECT_EQ(logic.Controls().glyphPreview.Left, preview.Left);
    EXPECT_EQ(logic.Controls().baselineReadout, "-13");
  }
}

TEST_F(MainWindowAlignment, PressesAloneMoveNothing) {
  const RectControl preview = logic.Controls().glyphPreview;
  for (int button : {kLeftButton, kMiddleButton}) {
    logic.PanelPressed(button, kShiftKey, 5, 90);
  }
  EXPECT_EQ(logic.Controls().glyphPreview.Top, preview.Top);
  EXPECT_EQ(logic.Controls().ruler1Top, -500);
  EXPECT_EQ(logic.Controls().ruler2Top, -20);
  EXPECT_TRUE(platform.Messages.empty());
  EXPECT_FALSE(logic.Controls().notice.Visible);
}

// The left drag to y = 100 shows baseline 12. The right press writes only that baseline and keeps
// the entry's cut fields.
TEST_F(MainWindowAlignment, RightPressStoresTheShownBaselineOnly) {
  Bars(kLeftButton, 0, 100);
  logic.PanelPressed(kRightButton, 0, 0, 0);
  EXPECT_EQ(table.At(2), (GlyphEntry{100.0 / 255, 10.0 / 255, 12, 12, 12}));
  EXPECT_EQ(logic.Controls().notice.Caption, " Alignment saved! ");
  EXPECT_EQ(logic.Controls().outcome, "Baseline 12 stored for '#'");
  EXPECT_EQ(logic.Controls().noticeTicks, 30);
  EXPECT_TRUE(logic.Controls().noticeTimerEnabled);
}

// Right plus left stores nothing. Right alone, with no drag, writes back the entry's own -13.
TEST_F(MainWindowAlignment, RightPressWithoutADragStoresTheEntrysOwnBaseline) {
  logic.PanelPressed(kRightButton | kLeftButton, 0, 0, 0);  // not the right button alone
  EXPECT_FALSE(logic.Controls().notice.Visible);
  logic.PanelPressed(kRightButton, 0, 0, 0);
  EXPECT_EQ(table.At(2).baseline, -13);
}

// Coming back to entry 2 redraws the preview from the stored -13 (top 26 = 2 × -13 + 52), so the
// dragged 12 is lost.
TEST_F(MainWindowAlignment, SelectingAnotherCharacterDiscardsAnUnstoredDrag) {
  Bars(kLeftButton, 0, 100);
  logic.SetListIndex(0);
  logic.SetListIndex(2);
  EXPECT_EQ(logic.Controls().baselineReadout, "-13");
  EXPECT_EQ(logic.Controls().glyphPreview.Top, 26);
  logic.PanelPressed(kRightButton, 0, 0, 0);
  EXPECT_EQ(table.At(2).baseline, -13);
}

}  // namespace
}  // namespace tesnik
