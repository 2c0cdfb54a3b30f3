#pragma once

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
};

}  // namespace tesnik
