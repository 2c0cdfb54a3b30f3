#pragma once

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"

namespace tesnik {

// A check box holds 0 (off), 1 (on) or 2 (greyed). Any other value is refused before
// anything changes, as the toolkit's check box refuses it.
inline void RequireCheckBoxValue(std::int16_t value) {
  if (value < 0 || value > 2) {
    throw OverflowError("Invalid check box value " + IntText(value));
  }
}

// The axes' colour options are 0, 1 and 2; any other index is refused before anything changes.
inline void RequireColourOption(int index) {
  if (index < 0 || index >= 3) throw OverflowError("Invalid colour option " + IntText(index));
}

}  // namespace tesnik
