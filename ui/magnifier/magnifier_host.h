#pragma once

#include <string>

#include "preset/preset_contents.h"

namespace tesnik {

class MagnifierLogic;

// What the magnifier needs of the window that owns it: its logic, created hidden with its
// load step when referred to while not loaded, and the steps of its close box.
class MagnifierHost {
 public:
  virtual ~MagnifierHost() = default;
  virtual MagnifierLogic& Magnifier() = 0;
  virtual MagnifierLogic* MagnifierIfLoaded() = 0;  // never creates it
  virtual void UnloadMagnifier() = 0;  // the close box: unload step, then the logic is destroyed
  virtual void MagnifierClosing() = 0;  // the unload step's effect on the owner
  // The edit's settings, and the user's choice of them: one undoable step of the edit, `text` naming it.
  virtual const MagnifierSettings& EditMagnifierSettings() const = 0;
  virtual void ChangeMagnifierSettings(const MagnifierSettings& settings, const std::string& text) = 0;
};

}  // namespace tesnik
