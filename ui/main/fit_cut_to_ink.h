#pragma once

#include <QImage>
#include <optional>

#include "slice/unit_rect.h"
#include "ui/control_state.h"

namespace tesnik {

// The rectangle shown on the canvas (canvas units) shrunk to the ink of the picture inside
// it; nothing when it holds no ink.
std::optional<UnitRect> FitCutToInk(const QImage& picture, const RectControl& shown);

}  // namespace tesnik
