#pragma once

#include <cstdint>

#include "ui/magnifier/magnifier_controls.h"

namespace tesnik {

class MainWindowLogic;

// The magnifier window's logic. Created (hidden, with its load step) by the main window
// whenever something refers to it while it is not loaded.
class MagnifierLogic {
 public:
  explicit MagnifierLogic(MainWindowLogic& owner);

  MagnifierControls C;

  void FormLoad();
  void FormUnload();  // sets the main window's toggle to 0, which hides this window

  void PanMagnifier(float x, float y);

  // AXES check: storing a value runs the click logic only when it changes.
  void SetAxesCheck(std::int16_t value);  // throws ConversionError outside 0..2
  void AxesToggled();
  // Colour options: selecting one that was not selected runs its click logic.
  void SelectAxesColour(int index);  // throws ConversionError outside 0..2
  void AxesColourChosen(int index);

  void ViewPressed(int button, int shift, float x, float y);
  void ViewMoved(int button, int shift, float x, float y);

 private:
  MainWindowLogic& owner_;
};

}  // namespace tesnik
