#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slice/unit_rect.h"

namespace tesnik {

// One rectangle found for character `index` of the list; a baseline only when the sheet
// proposes one.
struct Proposal {
  int index = 0;
  UnitRect rect;
  std::optional<std::int16_t> baseline;

  friend bool operator==(const Proposal&, const Proposal&) = default;
};

// What a slicing pass proposes, and the sentences telling the user what did not fit.
struct SliceResult {
  std::vector<Proposal> proposals;
  std::vector<std::string> problems;
};

// The character's caption as the list shows it, without its trailing blank.
std::string CharacterName(int index);

}  // namespace tesnik
