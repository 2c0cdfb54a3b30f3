#include "core/check_box_value.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

namespace {

// The first show puts the magnifier this many pixels left of and above the main window.
constexpr double kMagnifierOffsetPixels = 32;

}  // namespace

void MainWindowLogic::SetMagnifierToggle(std::int16_t value) {
  RequireCheckBoxValue(value);
  if (value == controls.magnifierToggle) return;
  controls.magnifierToggle = value;
  MagnifierToggled();
}

void MainWindowLogic::MagnifierToggled() {
  controls.focusSinkRequested = true;
  if (controls.magnifierToggle == 0) {
    // Hiding a magnifier that is not loaded would only create it to hide it again.
    if (MagnifierLogic* magnifier = MagnifierIfLoaded()) magnifier->controls.Visible = false;
    return;
  }
  if (controls.magnifierToggle != 1) return;

  MagnifierLogic& magnifier = Magnifier();
  if (!State.MagnifierPlaced) {
    magnifier.controls.Left =
        static_cast<float>(controls.Left - kMagnifierOffsetPixels * Services.TwipsPerPixelX());
    magnifier.controls.Top =
        static_cast<float>(controls.Top - kMagnifierOffsetPixels * Services.TwipsPerPixelY());
    State.MagnifierPlaced = true;
  }
  magnifier.controls.Visible = true;
  magnifier.controls.magnifiedPicture = controls.referencePicture;
  // The settings belong to the edit, so they outlast a closed and re-created window.
  magnifier.ShowSettings(Document.Magnifier());
}

void MainWindowLogic::ChangeMagnifierSettings(const MagnifierSettings& settings, const std::string& text) {
  Document.ChangeMagnifier(settings, text);
}

}  // namespace tesnik
