// Cutting in the magnifier view: the same cut state, anchors and rectangle as the canvas.
#include <gtest/gtest.h>

#include "tests/ui/magnifier_session.h"

namespace tesnik {
namespace {

using testing::MagnifierSession;

void ExpectSameRect(const RectControl& actual, const RectControl& expected) {
  EXPECT_EQ(actual.Left, expected.Left);
  EXPECT_EQ(actual.Top, expected.Top);
  EXPECT_EQ(actual.Width, expected.Width);
  EXPECT_EQ(actual.Height, expected.Height);
}

// The magnifier panned so that its image starts at -272, -112: view pixel (px, py) lies on
// canvas unit ((px + 272) / 4, (py + 112) / 4).
constexpr float kPanX = 100.5F;
constexpr float kPanY = 60;

// A cut from unit (70, 30) to unit (100, 50), made in the view, then stored.
void CutInTheView(MagnifierSession& session) {
  MagnifierLogic& magnifier = session.Magnifier();
  magnifier.PanMagnifier(kPanX, kPanY);
  magnifier.ViewPressed(kLeftButton, 0, 9, 10);
  magnifier.ViewMoved(kLeftButton, 0, 9, 10);     // unit 70, 30
  magnifier.ViewMoved(kLeftButton, 0, 131, 88);   // unit 100, 50
  magnifier.ViewMoved(kLeftButton, 0, 0, 0);      // unit 68, 28: past the anchor
}

// The same cut made on the canvas.
void CutOnTheCanvas(MagnifierSession& session) {
  session.logic.CanvasPressed(kLeftButton, 0, 70.5F, 30.5F);
  session.logic.CanvasMoved(kLeftButton, 0, 70.5F, 30.5F);
  session.logic.CanvasMoved(kLeftButton, 0, 100.5F, 50.5F);
  session.logic.CanvasMoved(kLeftButton, 0, 68.5F, 28.5F);
}

TEST(MagnifierCutting, CutInTheViewMatchesTheSameCutOnTheCanvas) {
  MagnifierSession view;
  MagnifierSession canvas;
  CutInTheView(view);
  CutOnTheCanvas(canvas);

  EXPECT_EQ(view.logic.Cut().Dragging(), true);
  EXPECT_EQ(view.logic.Cut().AnchorX(), 70 / 255.0);
  EXPECT_EQ(view.logic.Cut().AnchorY(), 30 / 255.0);
  ExpectSameRect(view.logic.Cut().rect, {70, 30, 30, 20});
  ExpectSameRect(view.logic.Cut().rect, canvas.logic.Cut().rect);
  EXPECT_EQ(view.logic.Cut().AnchorX(), canvas.logic.Cut().AnchorX());
  EXPECT_EQ(view.logic.Cut().AnchorY(), canvas.logic.Cut().AnchorY());
  EXPECT_EQ(view.logic.Controls().glyphPreview.Width, canvas.logic.Controls().glyphPreview.Width);
  EXPECT_EQ(view.logic.Controls().glyphPreview.Height, canvas.logic.Controls().glyphPreview.Height);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(view.logic.Controls().readouts[i].Caption, canvas.logic.Controls().readouts[i].Caption);
  // The magnifier rectangle starts on the 4-pixel grid and keeps 4 x the canvas size, also
  // when the pointer went back past the anchor.
  ExpectSameRect(view.Magnifier().controls.cutRect, {8, 8, 120, 80});

  view.Magnifier().ViewPressed(kRightButton, 0, 0, 0);
  canvas.logic.CanvasPressed(kRightButton, 0, 68.5F, 28.5F);
  const GlyphEntry stored{70 / 255.0, 30 / 255.0, 30, 20, 0};
  EXPECT_EQ(view.table.At(0), stored);
  EXPECT_EQ(view.table.At(0), canvas.table.At(0));
  EXPECT_EQ(view.logic.Controls().notice.Caption, " Coordinates saved! ");
  EXPECT_TRUE(view.logic.Controls().notice.Visible);
  EXPECT_EQ(view.logic.Controls().noticeTicks, 30);
}

TEST(MagnifierCutting, LeftPressShowsASquareAtTheOldPlaceAndLeavesCanvasAndNotice) {
  MagnifierSession session;
  CutInTheView(session);
  session.logic.ShowNotice("x", 7);
  const RectControl canvasRect = session.logic.Cut().rect;

  session.Magnifier().ViewPressed(kLeftButton, 0, 200, 200);

  ExpectSameRect(session.Magnifier().controls.cutRect, {8, 8, 4, 4});
  ExpectSameRect(session.logic.Cut().rect, canvasRect);
  EXPECT_EQ(session.logic.Controls().noticeTicks, 7);
  EXPECT_EQ(session.logic.Cut().Dragging(), true);
  EXPECT_EQ(session.logic.Controls().readouts[0].ForeColour, kReadoutDark);
  EXPECT_EQ(session.logic.Controls().readouts[2].ForeColour, kReadoutMid);
  EXPECT_EQ(session.logic.Controls().previewPicture, session.logic.Controls().referencePicture);

  // The cut goes on: the square keeps its size until an edge follows the pointer.
  session.Magnifier().ViewMoved(kLeftButton, 0, 0, 0);
  ExpectSameRect(session.Magnifier().controls.cutRect, {8, 8, 4, 4});
  session.Magnifier().ViewMoved(kLeftButton, 0, 131, 0);
  ExpectSameRect(session.Magnifier().controls.cutRect, {8, 8, 120, 4});
}

TEST(MagnifierCutting, MoveWithoutTheLeftButtonAloneEndsACanvasCut) {
  for (int button : {0, int{kRightButton}, kLeftButton | kRightButton, int{kMiddleButton}}) {
    SCOPED_TRACE(button);
    MagnifierSession session;
    session.logic.CanvasMoved(kLeftButton, 0, 10.5F, 20.5F);
    session.logic.CanvasMoved(kLeftButton, 0, 30.5F, 40.5F);
    const RectControl canvasRect = session.logic.Cut().rect;
    MagnifierLogic& magnifier = session.Magnifier();

    magnifier.ViewMoved(button, kShiftKey, 41, 63);

    EXPECT_EQ(session.logic.Cut().Dragging(), false);
    EXPECT_EQ(session.logic.Cut().CursorX(), 10 / 255.0);
    EXPECT_EQ(session.logic.Cut().CursorY(), 15 / 255.0);
    EXPECT_EQ(session.logic.Controls().readouts[0].ForeColour, kReadoutMid);
    ExpectSameRect(session.logic.Cut().rect, canvasRect);
    // The hidden crosshair follows the pointer; Shift does not pan the view.
    EXPECT_EQ(magnifier.controls.verticalAxis.X1, 41);
    EXPECT_EQ(magnifier.controls.verticalAxis.X2, 41);
    EXPECT_EQ(magnifier.controls.horizontalAxis.Y1, 63);
    EXPECT_EQ(magnifier.controls.horizontalAxis.Y2, 63);
    EXPECT_FALSE(magnifier.controls.verticalAxis.Visible);
    EXPECT_EQ(magnifier.controls.magnifiedLeft, 0);
    EXPECT_EQ(magnifier.controls.magnifiedTop, 0);
  }
}

}  // namespace
}  // namespace tesnik
