#pragma once

#include <vector>

#include "slice/slice_result.h"

namespace tesnik {

class EditDocument;

// Stores the proposals of auto-slicing as one step; a proposal without a baseline keeps the
// entry's own. Nothing happens without proposals.
void ApplySlices(EditDocument& document, const std::vector<Proposal>& proposals);

}  // namespace tesnik
