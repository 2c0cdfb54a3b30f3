#include "core/number_text.h"
#include "ui/check_box_value.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

namespace {

// The first show puts the magnifier this many pixels left of and above the main window.
constexpr double kMagnifierOffsetPixels = 32;

}  // namespace

void MainWindowLogic::SetMagnifierToggle(std::int16_t value) {
  RequireCheckBoxValue(value);
  if (value == C.magnifierToggle) return;
  C.magnifierToggle = value;
  MagnifierToggled();
}

void MainWindowLogic::MagnifierToggled() {
  C.focusSinkRequested = true;
  if (C.magnifierToggle == 0) {
    // Hiding a magnifier that is not loaded would only create it to hide it again.
    if (MagnifierLogic* magnifier = MagnifierIfLoaded()) magnifier->C.Visible = false;
    return;
  }
  if (C.magnifierToggle != 1) return;

  MagnifierLogic& magnifier = Magnifier();
  if (!State.MagnifierPlaced) {
    magnifier.C.Left =
        static_cast<float>(C.Left - kMagnifierOffsetPixels * Services.TwipsPerPixelX());
    magnifier.C.Top =
        static_cast<float>(C.Top - kMagnifierOffsetPixels * Services.TwipsPerPixelY());
    State.MagnifierPlaced = true;
  }
  magnifier.C.Visible = true;
  magnifier.C.magnifiedPicture = C.referencePicture;
  // The settings live in the editor state, so they outlast a closed and re-created window.
  magnifier.SetAxesCheck(ToInt16(State.MagnifierCodz.value_or(0)));
  magnifier.SelectAxesColour(State.MagnifierCodzColour);
}

}  // namespace tesnik
