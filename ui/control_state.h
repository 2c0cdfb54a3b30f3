#pragma once

#include <cstdint>
#include <string>

// Plain pieces of control state shared by both windows' logic. Colours are &H00BBGGRR.

namespace tesnik {

using BgrColour = std::uint32_t;

// Pointer cursors of the program's resources; 0 is the platform's default pointer.
enum CursorId : int {
  kDefaultCursor = 0,
  kMagnifierArrowCursor = 101,
  kInvertingPixelCursor = 102,
  kInvertingArrowCursor = 103,
  kFaceClosedCursor = 104,
  kFaceOpenCursor = 105,
  kFaceSqueezedCursor = 106,
};

struct LabelControl {
  std::string Caption;
  BgrColour ForeColour = 0;
  bool Visible = true;
};

// A rectangle in the units of its container (canvas units, panel pixels, view pixels).
struct RectControl {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
};

// A line with its two end points in the units of its container.
struct LineControl {
  float X1 = 0;
  float Y1 = 0;
  float X2 = 0;
  float Y2 = 0;
  BgrColour Colour = 0;
  bool Visible = false;
};

// Mouse states as the handlers take them: bit sets for buttons and modifiers.
enum MouseButtonBits : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ModifierBits : int { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

}  // namespace tesnik
