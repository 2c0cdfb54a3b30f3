#include "core/number_text.h"
#include "ui/check_box_value.h"
#include "ui/magnifier/form2.h"
#include "ui/main/form1.h"

namespace tesnik {

namespace {

// The first show puts the magnifier this many pixels left of and above the main window.
constexpr double kMagnifierOffsetPixels = 32;

}  // namespace

void Form1::SetCheck1(std::int16_t value) {
  RequireCheckBoxValue(value);
  if (value == C.Check1Value) return;
  C.Check1Value = value;
  Check1Click();
}

void Form1::Check1Click() {
  C.FocusRequest = "Command8";
  if (C.Check1Value == 0) {
    // Hiding a magnifier that is not loaded would only create it to hide it again.
    if (Form2* magnifier = MagnifierIfLoaded()) magnifier->C.Visible = false;
    return;
  }
  if (C.Check1Value != 1) return;

  Form2& magnifier = Magnifier();
  if (State.MagnifierPlaced == 0) {
    magnifier.C.Left =
        static_cast<float>(C.Left - kMagnifierOffsetPixels * Services.TwipsPerPixelX());
    magnifier.C.Top =
        static_cast<float>(C.Top - kMagnifierOffsetPixels * Services.TwipsPerPixelY());
    State.MagnifierPlaced = 1;
  }
  magnifier.C.Visible = true;
  magnifier.C.Image1Picture = C.Image1Picture;
  // The settings live in the editor state, so they outlast a closed and re-created window.
  magnifier.SetCheck1(ToInt16(State.MagnifierCodz.value_or(0)));
  magnifier.SelectOption1(State.MagnifierCodzColour);
}

}  // namespace tesnik
