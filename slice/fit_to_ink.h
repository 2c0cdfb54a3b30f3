#pragma once

#include <optional>

#include "slice/ink.h"
#include "slice/pixel_view.h"
#include "slice/unit_rect.h"

namespace tesnik {

// The smallest rectangle of whole canvas units holding all ink inside a region given in canvas
// units, or nothing when the region holds no ink. The result never reaches past the region
// (the part of it on the canvas), so a fit only ever shrinks what the user drew.
std::optional<UnitRect> FitToInk(const PixelView& view, const UnitRect& region,
                                 const InkSettings& settings);

}  // namespace tesnik
