#include "core/check_box_value.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/main_window_logic.h"
#include "ui/magnifier/magnifier_controls.h"
#include "ui/window_placement.h"

namespace tesnik {

namespace {

// The first show puts the magnifier this many pixels left of and above the main window.
constexpr double kMagnifierOffsetPixels = 32;

}  // namespace

void MainWindowLogic::SetMagnifierToggle(std::int16_t value) {
  RequireCheckBoxValue(value);
  if (value == controls_.magnifierToggle) return;
  controls_.magnifierToggle = value;
  MagnifierToggled();
}

void MainWindowLogic::MagnifierToggled() {
  controls_.focusSinkRequested = true;
  if (controls_.magnifierToggle == 0) {
    // Hiding a magnifier that is not loaded would only create it to hide it again.
    if (MagnifierLogic* magnifier = MagnifierIfLoaded()) magnifier->controls.Visible = false;
    return;
  }
  if (controls_.magnifierToggle != 1) return;

  MagnifierLogic& magnifier = Magnifier();
  if (!magnifierPlaced_) {
    // Beside the window where the screen has room, else up and left of its corner, as laid out.
    const double twipsX = platform_.TwipsPerPixelX();
    const double twipsY = platform_.TwipsPerPixelY();
    const QSize size = QSize(static_cast<int>(kMagnifierWidthTwips / twipsX), static_cast<int>(kMagnifierHeightTwips / twipsY)) +
                       controls_.frameExtra;
    const QRect beside = controls_.screenArea.isEmpty()
                             ? QRect()
                             : QRect(PlaceBeside(controls_.frame, size, controls_.screenArea), size);
    if (!beside.isNull() && !beside.intersects(controls_.frame)) {
      magnifier.controls.Left = static_cast<float>(beside.left() * twipsX);
      magnifier.controls.Top = static_cast<float>(beside.top() * twipsY);
    } else {
      magnifier.controls.Left = static_cast<float>(controls_.Left - kMagnifierOffsetPixels * twipsX);
      magnifier.controls.Top = static_cast<float>(controls_.Top - kMagnifierOffsetPixels * twipsY);
    }
    magnifierPlaced_ = true;
  }
  magnifier.controls.Visible = true;
  magnifier.controls.magnifiedPicture = controls_.referencePicture;
  // The settings belong to the edit, so they outlast a closed and re-created window.
  magnifier.ShowSettings(document_.Magnifier());
}

void MainWindowLogic::ChangeMagnifierSettings(const MagnifierSettings& settings, const std::string& text) {
  document_.ChangeMagnifier(settings, text);
}

}  // namespace tesnik
