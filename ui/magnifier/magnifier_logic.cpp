#include "ui/magnifier/magnifier_logic.h"

#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "ui/check_box_value.h"
#include "ui/main/main_window_logic.h"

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

MagnifierLogic::MagnifierLogic(MainWindowLogic& owner) : owner_(owner) {}

void MagnifierLogic::FormLoad() { C.viewCursor = kMagnifierArrowCursor; }

// The close box: the main window's toggle goes off, and its click logic hides this window.
// The main window destroys it afterwards.
void MagnifierLogic::FormUnload() { owner_.SetMagnifierToggle(0); }

void MagnifierLogic::PanMagnifier(float x, float y) {
  C.magnifiedLeft = PanOffset(x);
  C.magnifiedTop = PanOffset(y);
  // The cut rectangle no longer matches the image.
  C.cutRect.Height = 0;
  C.cutRect.Width = 0;
}

void MagnifierLogic::SetAxesCheck(std::int16_t value) {
  RequireCheckBoxValue(value);
  if (value == C.axesCheck) return;
  C.axesCheck = value;
  AxesToggled();
}

void MagnifierLogic::AxesToggled() {
  const bool axes = C.axesCheck == 1;
  C.viewCursor = axes ? kInvertingPixelCursor : kInvertingArrowCursor;
  C.verticalAxis.Visible = axes;
  C.horizontalAxis.Visible = axes;
  owner_.State.MagnifierCodz = C.axesCheck;
}

void MagnifierLogic::SelectAxesColour(int index) {
  RequireColourOption(index);
  if (index == C.axesColour) return;
  C.axesColour = index;
  AxesColourChosen(index);
}

void MagnifierLogic::AxesColourChosen(int index) {
  RequireColourOption(index);
  C.verticalAxis.Colour = kCrosshairColours[index];
  C.horizontalAxis.Colour = kCrosshairColours[index];
  owner_.State.MagnifierCodzColour = static_cast<std::uint8_t>(index);
  C.axesColour = index;
}

// Cuts in the view act on the canvas's cut: cutRect, the anchors and CutState. Unlike a
// canvas press, a press here leaves the notice countdown alone.
void MagnifierLogic::ViewPressed(int button, int /*shift*/, float /*x*/, float /*y*/) {
  owner_.PressReadouts();
  if (button == kLeftButton) {
    C.cutRect.Width = kPixelsPerUnit;
    C.cutRect.Height = kPixelsPerUnit;
  }
  if (button == kRightButton) owner_.StoreCut();
}

// The view never pans, so Shift has no effect here.
void MagnifierLogic::ViewMoved(int button, int /*shift*/, float x, float y) {
  const float u = UnitUnder(x, C.magnifiedLeft);
  const float v = UnitUnder(y, C.magnifiedTop);
  C.verticalAxis.X1 = x;
  C.verticalAxis.X2 = x;
  C.horizontalAxis.Y1 = y;
  C.horizontalAxis.Y2 = y;
  EditorState& state = owner_.State;
  state.CursorX = u / 255.0;
  state.CursorY = v / 255.0;
  if (button != kLeftButton) {
    owner_.FreeMoveReadouts();
    return;
  }
  if (state.CutState == CutStates::Idle) {
    owner_.StartCut(u, v);
    C.cutRect.Top = SnapToUnit(y);
    C.cutRect.Left = SnapToUnit(x);
    C.cutRect.Width = kPixelsPerUnit;
    C.cutRect.Height = kPixelsPerUnit;
  }
  const MainWindowLogic::EdgesFollowed edges = owner_.FollowEdges(u, v);
  const RectControl& cut = owner_.C.cutRect;
  if (edges.width) C.cutRect.Width = kPixelsPerUnit * cut.Width;
  if (edges.height) C.cutRect.Height = kPixelsPerUnit * cut.Height;
}

}  // namespace tesnik
