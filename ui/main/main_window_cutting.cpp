// Main window: character selection and cutting glyph rectangles on the canvas. The cut steps
// below are shared with the magnifier view, which cuts on the same rectangle and anchors.
#include "ui/main/main_window_logic.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/number_text.h"
#include "ui/magnifier/magnifier_logic.h"

namespace tesnik {

namespace {

// The display arithmetic of a selection is 16-bit. Only a hand-made preset can store an
// entry beyond it; such an entry is shown with every intermediate result held at the
// nearest end of the range instead of failing.
std::int16_t Clamped16(double value) {
  if (std::isnan(value)) return 0;
  return ToInt16(std::clamp(value, -32768.0, 32767.0));
}

// The canvas edge test: the pointer's pixel position in twips must stay inside the canvas's
// outer size, both sides taken as singles.
bool InsideCanvas(float units, double twipsPerPixel) {
  return ToSingle(2.0 * units * twipsPerPixel + 30) < ToSingle(kCanvasOuterTwips - 1.0);
}

}  // namespace

void MainWindowLogic::SetListIndex(int index) {
  if (index < GlyphTable::kLowerBound || index > GlyphTable::kUpperBound) {
    throw IndexError("Invalid list index " + IntText(index));
  }
  if (index == C.selectedIndex) return;  // a list fires its selection event on a change only
  C.selectedIndex = index;
  RefreshSelection();
}

void MainWindowLogic::RefreshSelection() {
  const int index = C.selectedIndex;
  const GlyphEntry& entry = Table.At(index);
  C.indexReadout = IntText(index);

  C.cutRect.Top = Clamped16(entry.y * 255);
  C.cutRect.Left = Clamped16(entry.x * 255);
  C.cutRect.Width = entry.width;
  C.cutRect.Height = entry.height;

  C.glyphPreview.Top = Clamped16(Clamped16(entry.baseline * 2.0) + 52.0);
  C.glyphPreview.Width = Clamped16(entry.width * 2.0);
  C.glyphPreview.Height = Clamped16(entry.height * 2.0);

  C.previewPictureLeft = static_cast<float>(-Truncate(entry.x * 511));
  C.previewPictureTop = static_cast<float>(-Truncate(entry.y * 511));

  RectControl& magnifierCut = Magnifier().C.cutRect;
  magnifierCut.Height = 0;
  magnifierCut.Width = 0;

  C.baselineReadout = IntText(entry.baseline);

  C.readouts[0].Caption = "X=" + DoubleText(entry.x);
  C.readouts[1].Caption = "Y=" + DoubleText(entry.y);
  C.readouts[2].Caption = "Width: " + IntText(ToInt16(C.cutRect.Width));
  C.readouts[3].Caption = "Height: " + IntText(ToInt16(C.cutRect.Height));
}

void MainWindowLogic::CanvasPressed(int button, int, float, float) {
  PressReadouts();
  State.NoticeTicks = 1;  // a notice still showing goes at the next tick
  if (button == kLeftButton) {
    C.cutRect.Width = 0;
    C.cutRect.Height = 0;
  } else if (button == kRightButton) {
    StoreCut();
  }
}

void MainWindowLogic::CanvasMoved(int button, int shift, float x, float y) {
  State.CursorX = Truncate(x) / 255;
  State.CursorY = Truncate(y) / 255;
  if (button == kLeftButton) {
    const auto left = static_cast<float>(Floor(x));
    const auto top = static_cast<float>(Floor(y));
    if (State.CutState == CutStates::Idle) StartCut(left, top);
    FollowEdges(left, top);
  } else {
    FreeMoveReadouts();
  }
  if (shift == kShiftKey) Magnifier().PanMagnifier(x, y);
}

void MainWindowLogic::PressReadouts() {
  C.readouts[0].ForeColour = kReadoutDark;
  C.readouts[1].ForeColour = kReadoutDark;
  C.readouts[2].ForeColour = kReadoutMid;
  C.readouts[3].ForeColour = kReadoutMid;
  C.previewPicture = C.referencePicture;
}

void MainWindowLogic::StoreCut() {
  GlyphEntry& entry = Table.At(C.selectedIndex);
  entry.height = ToInt16(C.cutRect.Height);
  entry.width = ToInt16(C.cutRect.Width);
  entry.x = State.AnchorX;
  entry.y = State.AnchorY;
  ShowNotice(" Coordinates saved! ", 30);
}

void MainWindowLogic::FreeMoveReadouts() {
  C.readouts[0].Caption = "X=" + DoubleText(RoundTo(State.CursorX, 15));
  C.readouts[0].ForeColour = kReadoutMid;
  C.readouts[1].Caption = "Y=" + DoubleText(RoundTo(State.CursorY, 15));
  C.readouts[1].ForeColour = kReadoutMid;
  C.readouts[2].ForeColour = kReadoutDark;
  C.readouts[3].ForeColour = kReadoutDark;
  State.CutState = CutStates::Idle;
}

void MainWindowLogic::StartCut(float left, float top) {
  State.AnchorX = State.CursorX;
  State.AnchorY = State.CursorY;
  C.cutRect.Left = left;
  C.cutRect.Top = top;
  C.cutRect.Width = 1;
  C.cutRect.Height = 1;
  C.glyphPreview.Width = 2;
  C.glyphPreview.Height = 2;
  State.CutState = CutStates::Dragging;
  C.readouts[0].Caption = "X=" + DoubleText(State.AnchorX);
  C.readouts[1].Caption = "Y=" + DoubleText(State.AnchorY);
  C.previewPictureLeft = static_cast<float>(-Truncate(State.CursorX * 511));
  C.previewPictureTop = static_cast<float>(-Truncate(State.CursorY * 511));
}

MainWindowLogic::EdgesFollowed MainWindowLogic::FollowEdges(float right, float bottom) {
  EdgesFollowed followed;
  if (right > C.cutRect.Left && InsideCanvas(right, Services.TwipsPerPixelX())) {
    C.cutRect.Width = right - C.cutRect.Left;
    C.glyphPreview.Width = C.cutRect.Width * 2;
    followed.width = true;
  }
  if (bottom > C.cutRect.Top && InsideCanvas(bottom, Services.TwipsPerPixelY())) {
    C.cutRect.Height = bottom - C.cutRect.Top;
    C.glyphPreview.Height = C.cutRect.Height * 2;
    followed.height = true;
  }
  C.readouts[2].Caption = "Width: " + SingleText(C.cutRect.Width);
  C.readouts[3].Caption = "Height: " + SingleText(C.cutRect.Height);
  return followed;
}

}  // namespace tesnik
