#pragma once

#include <cstdint>

#include "ui/control_state.h"

namespace tesnik {

// What the logo row shows: the logo's pointer, the version label beside it (twips) and the
// two timers that drive them.
struct LogoControls {
  int cursor = kDefaultCursor;
  bool versionLabelVisible = false;
  int versionLabelWidth = 15;
  bool logoTimerEnabled = true;            // logo pointer, 300 ms
  bool versionRevealTimerEnabled = false;  // version reveal, 10 ms
};

// The logo's easter egg: a talking face for a pointer that squeezes while the logo is
// pressed, and the version label that a press reveals step by step.
class LogoReveal {
 public:
  const LogoControls& Controls() const { return controls_; }

  void Pressed();
  void Released();
  void Tick();        // the logo timer
  void RevealTick();  // the version reveal timer
  std::int16_t RevealWidth() const { return revealWidth_; }

 private:
  LogoControls controls_;
  int tickCount_ = 0;
  bool held_ = false;
  std::int16_t revealWidth_ = 0;
};

}  // namespace tesnik
