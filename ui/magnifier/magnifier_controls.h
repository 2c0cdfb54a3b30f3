#pragma once

#include <QImage>
#include <cstdint>

#include "core/check_box_value.h"
#include "ui/control_state.h"

namespace tesnik {

inline constexpr BgrColour kCrosshairColours[3] = {0x00C0E0FF, 0x008080FF, 0x00808080};

inline constexpr BgrColour kMagnifierCutColour = 0x0080FFFF;

// The magnifier window's client area, in twips.
inline constexpr int kMagnifierWidthTwips = 3900;
inline constexpr int kMagnifierHeightTwips = 4215;

// Every control property of the magnifier that its handlers read or write. The view and
// everything in it work in view pixels; the window's position is in twips on the screen.
struct MagnifierControls {
  float Left = 2355;
  float Top = 2295;
  bool Visible = false;

  int viewCursor = kDefaultCursor;
  LineControl verticalAxis{0, 0, 0, 256, kCrosshairColours[0], false};
  LineControl horizontalAxis{0, 0, 256, 0, kCrosshairColours[0], false};
  RectControl cutRect{64, -72, 49, 49};  // out of view until a cut in the view
  float magnifiedLeft = 0;               // the magnified picture's offset in the view
  float magnifiedTop = 0;
  QImage magnifiedPicture;

  std::int16_t axesCheck = 0;  // AXES: 0, 1, or 2 (greyed)
  int axesColour = -1;         // selected colour option, none at creation
};

}  // namespace tesnik
