#pragma once

#include <vector>

#include "slice/ink.h"
#include "slice/pixel_view.h"
#include "slice/unit_rect.h"

namespace tesnik {

// The bounding boxes of the picture's connected ink regions (8-connectivity, in pixels), the
// ground colour taken from the picture's border, in no particular order.
std::vector<PixelBox> FindInkComponents(const PixelView& view, const InkSettings& settings);

}  // namespace tesnik
