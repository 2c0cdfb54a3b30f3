#include "ui/magnifier/magnifier_logic.h"

#include <string>

#include "core/check_box_value.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace tesnik {

namespace {

// The view shows 4 pixels per canvas unit: 1024 pixels for the canvas's 256 units, of which
// 256 pixels (64 units) are in view.
constexpr float kPixelsPerUnit = 4;
constexpr float kPanMaxOffset = -768;  // shows units 192..255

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

MagnifierLogic::MagnifierLogic(CutModel& cut, Platform& platform,
                               MagnifierHost& host)
    : cut_(cut), platform_(platform), host_(host) {}

void MagnifierLogic::Load() { controls.viewCursor = kMagnifierArrowCursor; }

// The close box: the main window's toggle goes off, and its click logic hides this window.
// The main window destroys it afterwards.
void MagnifierLogic::Unload() { host_.MagnifierClosing(); }

void MagnifierLogic::PanMagnifier(float x, float y) {
  controls.magnifiedLeft = PanOffset(x);
  controls.magnifiedTop = PanOffset(y);
  // The cut rectangle no longer matches the image.
  controls.cutRect.Height = 0;
  controls.cutRect.Width = 0;
}

void MagnifierLogic::SetAxesCheck(std::int16_t value) {
  RequireCheckBoxValue(value);
  if (value == controls.axesCheck) return;
  controls.axesCheck = value;
  AxesToggled();
}

void MagnifierLogic::AxesToggled() {
  ShowAxes();
  MagnifierSettings settings = host_.EditMagnifierSettings();
  settings.axes = controls.axesCheck;
  host_.ChangeMagnifierSettings(settings, "magnifier axes");
}

void MagnifierLogic::ShowAxes() {
  const bool axes = controls.axesCheck == 1;
  controls.viewCursor = axes ? kInvertingPixelCursor : kInvertingArrowCursor;
  controls.verticalAxis.Visible = axes;
  controls.horizontalAxis.Visible = axes;
}

void MagnifierLogic::SelectAxesColour(int index) {
  RequireColourOption(index);
  if (index == controls.axesColour) return;
  controls.axesColour = index;
  AxesColourChosen(index);
}

void MagnifierLogic::AxesColourChosen(int index) {
  RequireColourOption(index);
  controls.axesColour = index;
  ShowAxesColour();
  MagnifierSettings settings = host_.EditMagnifierSettings();
  settings.colour = static_cast<std::uint8_t>(index);
  host_.ChangeMagnifierSettings(settings, "axes colour");
}

void MagnifierLogic::ShowAxesColour() {
  controls.verticalAxis.Colour = kCrosshairColours[controls.axesColour];
  controls.horizontalAxis.Colour = kCrosshairColours[controls.axesColour];
}

void MagnifierLogic::ShowSettings(const MagnifierSettings& settings) {
  // A setting from a preset may be a fraction: the check shows it rounded.
  const std::int16_t axes = ToInt16(settings.axes.value_or(0));
  RequireCheckBoxValue(axes);
  RequireColourOption(settings.colour);
  if (axes != controls.axesCheck) {
    controls.axesCheck = axes;
    ShowAxes();
  }
  if (settings.colour != controls.axesColour) {
    controls.axesColour = settings.colour;
    ShowAxesColour();
  }
}

// Cuts in the view act on the shared cut: its rectangle, the anchors and CutState. Unlike a
// canvas press, a press here leaves the notice countdown alone.
void MagnifierLogic::ViewPressed(int button, int /*shift*/, float /*x*/, float /*y*/) {
  cut_.Pressed();
  if (button == kLeftButton) {
    controls.cutRect.Width = kPixelsPerUnit;
    controls.cutRect.Height = kPixelsPerUnit;
  }
  if (button == kRightButton) cut_.Store();
}

// The view never pans, so Shift has no effect here.
void MagnifierLogic::ViewMoved(int button, int /*shift*/, float x, float y) {
  const float u = UnitUnder(x, controls.magnifiedLeft);
  const float v = UnitUnder(y, controls.magnifiedTop);
  controls.verticalAxis.X1 = x;
  controls.verticalAxis.X2 = x;
  controls.horizontalAxis.Y1 = y;
  controls.horizontalAxis.Y2 = y;
  cut_.PointAt(u, v);
  if (button != kLeftButton) {
    cut_.MovedFreely();
    return;
  }
  const bool starting = !cut_.Dragging();
  const CutModel::EdgesFollowed edges =
      cut_.Drag(u, v, u, v, platform_.TwipsPerPixelX(), platform_.TwipsPerPixelY());
  if (starting) {
    // The view's own rectangle starts on the 4-pixel grid of the unit under the pointer.
    controls.cutRect = {SnapToUnit(x), SnapToUnit(y), kPixelsPerUnit, kPixelsPerUnit};
  }
  if (edges.width) controls.cutRect.Width = kPixelsPerUnit * cut_.rect.Width;
  if (edges.height) controls.cutRect.Height = kPixelsPerUnit * cut_.rect.Height;
}

}  // namespace tesnik
