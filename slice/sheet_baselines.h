#pragma once

#include <vector>

#include "slice/slice_result.h"

namespace tesnik {

struct BaselineSettings {
  bool fromSheet = true;  // propose baselines from the rows of the sheet
  int offset = 0;         // added to every proposed baseline
};

// Gives every proposal the baseline that puts its row's writing line on the alignment
// panel's baseline marker, so each glyph keeps the height it has on the sheet.
// rowOf[i] names the text row of proposals[i]. With fromSheet off nothing is proposed.
void ProposeSheetBaselines(std::vector<Proposal>& proposals, const std::vector<int>& rowOf,
                           const BaselineSettings& settings);

}  // namespace tesnik
