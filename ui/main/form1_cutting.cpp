// Main window: character selection and cutting glyph rectangles on the canvas. The cut steps
// below are shared with the magnifier view, which cuts on the same rectangle and anchors.
#include "ui/main/form1.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/number_text.h"
#include "ui/magnifier/form2.h"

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

void Form1::SetListIndex(int index) {
  if (index < GlyphTable::kLowerBound || index > GlyphTable::kUpperBound) {
    throw IndexError("Invalid list index " + IntText(index));
  }
  if (index == C.List1Index) return;  // a list fires its selection event on a change only
  C.List1Index = index;
  RefreshSelection();
}

void Form1::RefreshSelection() {
  const int index = C.List1Index;
  const GlyphEntry& entry = Table.At(index);
  C.Label13Caption = IntText(index);

  C.Shape3.Top = Clamped16(entry.y * 255);
  C.Shape3.Left = Clamped16(entry.x * 255);
  C.Shape3.Width = entry.width;
  C.Shape3.Height = entry.height;

  C.Picture3.Top = Clamped16(Clamped16(entry.baseline * 2.0) + 52.0);
  C.Picture3.Width = Clamped16(entry.width * 2.0);
  C.Picture3.Height = Clamped16(entry.height * 2.0);

  C.Image3Left = static_cast<float>(-Truncate(entry.x * 511));
  C.Image3Top = static_cast<float>(-Truncate(entry.y * 511));

  RectControl& magnifierCut = Magnifier().C.Shape1;
  magnifierCut.Height = 0;
  magnifierCut.Width = 0;

  C.Label5Caption = IntText(entry.baseline);

  C.Label2[0].Caption = "X=" + DoubleText(entry.x);
  C.Label2[1].Caption = "Y=" + DoubleText(entry.y);
  C.Label2[2].Caption = "Width: " + IntText(ToInt16(C.Shape3.Width));
  C.Label2[3].Caption = "Height: " + IntText(ToInt16(C.Shape3.Height));
}

void Form1::Picture1MouseDown(int button, int, float, float) {
  PressReadouts();
  State.NoticeTicks = 1;  // a notice still showing goes at the next tick
  if (button == kLeftButton) {
    C.Shape3.Width = 0;
    C.Shape3.Height = 0;
  } else if (button == kRightButton) {
    StoreCut();
  }
}

void Form1::Picture1MouseMove(int button, int shift, float x, float y) {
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

void Form1::PressReadouts() {
  C.Label2[0].ForeColour = kReadoutDark;
  C.Label2[1].ForeColour = kReadoutDark;
  C.Label2[2].ForeColour = kReadoutMid;
  C.Label2[3].ForeColour = kReadoutMid;
  C.Image3Picture = C.Image1Picture;
}

void Form1::StoreCut() {
  GlyphEntry& entry = Table.At(C.List1Index);
  entry.height = ToInt16(C.Shape3.Height);
  entry.width = ToInt16(C.Shape3.Width);
  entry.x = State.AnchorX;
  entry.y = State.AnchorY;
  ShowNotice(" Coordinates saved! ", 30);
}

void Form1::FreeMoveReadouts() {
  C.Label2[0].Caption = "X=" + DoubleText(RoundTo(State.CursorX, 15));
  C.Label2[0].ForeColour = kReadoutMid;
  C.Label2[1].Caption = "Y=" + DoubleText(RoundTo(State.CursorY, 15));
  C.Label2[1].ForeColour = kReadoutMid;
  C.Label2[2].ForeColour = kReadoutDark;
  C.Label2[3].ForeColour = kReadoutDark;
  State.CutState = CutStates::Idle;
}

void Form1::StartCut(float left, float top) {
  State.AnchorX = State.CursorX;
  State.AnchorY = State.CursorY;
  C.Shape3.Left = left;
  C.Shape3.Top = top;
  C.Shape3.Width = 1;
  C.Shape3.Height = 1;
  C.Picture3.Width = 2;
  C.Picture3.Height = 2;
  State.CutState = CutStates::Dragging;
  C.Label2[0].Caption = "X=" + DoubleText(State.AnchorX);
  C.Label2[1].Caption = "Y=" + DoubleText(State.AnchorY);
  C.Image3Left = static_cast<float>(-Truncate(State.CursorX * 511));
  C.Image3Top = static_cast<float>(-Truncate(State.CursorY * 511));
}

Form1::EdgesFollowed Form1::FollowEdges(float right, float bottom) {
  EdgesFollowed followed;
  if (right > C.Shape3.Left && InsideCanvas(right, Services.TwipsPerPixelX())) {
    C.Shape3.Width = right - C.Shape3.Left;
    C.Picture3.Width = C.Shape3.Width * 2;
    followed.width = true;
  }
  if (bottom > C.Shape3.Top && InsideCanvas(bottom, Services.TwipsPerPixelY())) {
    C.Shape3.Height = bottom - C.Shape3.Top;
    C.Picture3.Height = C.Shape3.Height * 2;
    followed.height = true;
  }
  C.Label2[2].Caption = "Width: " + SingleText(C.Shape3.Width);
  C.Label2[3].Caption = "Height: " + SingleText(C.Shape3.Height);
  return followed;
}

}  // namespace tesnik
