#pragma once

#include <cstddef>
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
// `suspect` holds the positions in `proposals` of the rectangles a glyph was likely split or
// merged in; `assignment` says, row by row, which characters the rectangles go to.
struct SliceResult {
  std::vector<Proposal> proposals;
  std::vector<std::string> problems;
  std::vector<std::size_t> suspect;
  std::vector<std::string> assignment;
};

// The character's caption as the list shows it, without its trailing blank.
std::string CharacterName(int index);

}  // namespace tesnik
