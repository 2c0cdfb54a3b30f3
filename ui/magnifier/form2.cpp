#include "ui/magnifier/form2.h"

#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "ui/check_box_value.h"
#include "ui/main/form1.h"

namespace tesnik {

namespace {

constexpr int kColourOptions = 3;

// The view shows 4 pixels per canvas unit: 1024 pixels for the canvas's 256 units, of which
// 256 pixels (64 units) are in view.
constexpr float kPixelsPerUnit = 4;
constexpr float kPanMaxOffset = -768;  // shows units 192..255

void RequireColourOption(int index) {
  if (index < 0 || index >= kColourOptions) {
    throw OverflowError("Invalid colour option " + IntText(index));
  }
}

// The magnified image's Left (or Top) that centres canvas unit 2 x trunc(unit / 2) in the
// view, without reaching past either edge of the canvas.
float PanOffset(float unit) {
  if (unit <= 32) return 0;
  if (unit >= 224) return kPanMaxOffset;
  return static_cast<float>(128 - 8 * Truncate(unit / 2));
}

// The canvas unit under view pixel `pixel` when the magnified image starts at `offset`.
float UnitUnder(float pixel, float offset) {
  return static_cast<float>(Truncate((pixel - offset) / kPixelsPerUnit));
}

// The magnifier rectangle's corner snapped to the 4-pixel grid of the canvas units.
float SnapToUnit(float pixel) {
  return static_cast<float>(Truncate(pixel / kPixelsPerUnit)) * kPixelsPerUnit;
}

}  // namespace

Form2::Form2(Form1& owner) : owner_(owner) {}

void Form2::FormLoad() { C.Picture1Cursor = kMagnifierArrowCursor; }

// The close box: the main window's toggle goes off, and its click logic hides this window.
// The main window destroys it afterwards.
void Form2::FormUnload() { owner_.SetCheck1(0); }

void Form2::PanMagnifier(float x, float y) {
  C.Image1Left = PanOffset(x);
  C.Image1Top = PanOffset(y);
  // The cut rectangle no longer matches the image.
  C.Shape1.Height = 0;
  C.Shape1.Width = 0;
}

void Form2::SetCheck1(std::int16_t value) {
  RequireCheckBoxValue(value);
  if (value == C.Check1Value) return;
  C.Check1Value = value;
  Check1Click();
}

void Form2::Check1Click() {
  const bool axes = C.Check1Value == 1;
  C.Picture1Cursor = axes ? kInvertingPixelCursor : kInvertingArrowCursor;
  C.Line1.Visible = axes;
  C.Line2.Visible = axes;
  owner_.State.MagnifierCodz = C.Check1Value;
}

void Form2::SelectOption1(int index) {
  RequireColourOption(index);
  if (index == C.Option1Index) return;
  C.Option1Index = index;
  Option1Click(index);
}

void Form2::Option1Click(int index) {
  RequireColourOption(index);
  C.Line1.Colour = kCrosshairColours[index];
  C.Line2.Colour = kCrosshairColours[index];
  owner_.State.MagnifierCodzColour = static_cast<std::uint8_t>(index);
  C.Option1Index = index;
}

// Cuts in the view act on the canvas's cut: Shape3, the anchors and CutState. Unlike a
// canvas press, a press here leaves the notice countdown alone.
void Form2::Picture1MouseDown(int button, int /*shift*/, float /*x*/, float /*y*/) {
  owner_.PressReadouts();
  if (button == kLeftButton) {
    C.Shape1.Width = kPixelsPerUnit;
    C.Shape1.Height = kPixelsPerUnit;
  }
  if (button == kRightButton) owner_.StoreCut();
}

// The view never pans, so Shift has no effect here.
void Form2::Picture1MouseMove(int button, int /*shift*/, float x, float y) {
  const float u = UnitUnder(x, C.Image1Left);
  const float v = UnitUnder(y, C.Image1Top);
  C.Line1.X1 = x;
  C.Line1.X2 = x;
  C.Line2.Y1 = y;
  C.Line2.Y2 = y;
  EditorState& state = owner_.State;
  state.CursorX = u / 255.0;
  state.CursorY = v / 255.0;
  if (button != kLeftButton) {
    owner_.FreeMoveReadouts();
    return;
  }
  if (state.CutState == CutStates::Idle) {
    owner_.StartCut(u, v);
    C.Shape1.Top = SnapToUnit(y);
    C.Shape1.Left = SnapToUnit(x);
    C.Shape1.Width = kPixelsPerUnit;
    C.Shape1.Height = kPixelsPerUnit;
  }
  const Form1::EdgesFollowed edges = owner_.FollowEdges(u, v);
  const RectControl& cut = owner_.C.Shape3;
  if (edges.width) C.Shape1.Width = kPixelsPerUnit * cut.Width;
  if (edges.height) C.Shape1.Height = kPixelsPerUnit * cut.Height;
}

}  // namespace tesnik
