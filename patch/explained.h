#pragma once

#include <string>

#include "core/errors.h"

namespace tesnik {

// Runs a step of the patch and puts what `describe` gives in front of the reason of its
// failure. The description is made only when the step fails.
template <class Describe, class Step>
auto Explained(Describe describe, Step step) {
  try {
    return step();
  } catch (const ConversionError& error) {
    throw ConversionError(describe() + ": " + error.what());
  }
}

}  // namespace tesnik
