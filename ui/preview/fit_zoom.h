#pragma once

#include <string>

#include "game/game_font.h"

namespace tesnik {

// The zoom Fit shows `screen` at in a room of `roomWidth` x `roomHeight` widget pixels: the
// largest whole zoom (up to `largest`) at which the whole screen is in the room, so that each
// game pixel is a square of whole pixels; below 1x, the largest scale that fits (smooth).
double FitZoom(int roomWidth, int roomHeight, GameScreen screen, int largest);

// What the zoom choice says of Fit at `zoom`: "Fit (2x)", "Fit (0.53x)".
std::string FitZoomText(double zoom);

}  // namespace tesnik
