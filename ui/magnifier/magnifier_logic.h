#pragma once

#include <cstdint>

#include "ui/cut_model.h"
#include "ui/magnifier/magnifier_controls.h"
#include "ui/magnifier/magnifier_host.h"
#include "ui/platform.h"

namespace tesnik {

// The magnifier window's logic. Created (hidden, with its load step) by the main window
// whenever something refers to it while it is not loaded.
class MagnifierLogic {
 public:
  // Cuts in the view drive the shared cut; the screen metrics come from the platform.
  MagnifierLogic(CutModel& cut, Platform& platform, MagnifierHost& host);

  MagnifierControls controls;

  void Load();
  void Unload();  // sets the main window's toggle to 0, which hides this window

  void PanMagnifier(float x, float y);

  // AXES check: storing a value runs the click logic only when it changes. The click logic
  // shows the axes and makes the value the edit's setting (a step of the edit document).
  void SetAxesCheck(std::int16_t value);  // throws ConversionError outside 0..2
  void AxesToggled();
  // Colour options: selecting one that was not selected runs its click logic, which colours
  // the axes and makes the index the edit's setting.
  void SelectAxesColour(int index);  // throws ConversionError outside 0..2
  void AxesColourChosen(int index);
  // Shows the edit's settings (after an undo, a preset, a new show) on the check and the
  // options, with what a click on them shows, and changes no setting. Throws ConversionError
  // outside 0..2, before anything changes.
  void ShowSettings(const MagnifierSettings& settings);

  void ViewPressed(int button, int shift, float x, float y);
  void ViewMoved(int button, int shift, float x, float y);

 private:
  void ShowAxes();
  void ShowAxesColour();

  CutModel& cut_;
  Platform& platform_;
  MagnifierHost& host_;
};

}  // namespace tesnik
