#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "test_picture.h"

namespace tesnik {

// How a fixture sheet is drawn: pixels per canvas unit, and ground and ink colours (a
// transparent ground when the picture has alpha).
struct SheetStyle {
  const char* name;
  int pixelsPerUnit;
  bool hasAlpha;
  std::uint32_t ground;
  std::uint32_t ink;
};

inline const SheetStyle kSheetStyles[] = {
    {"256 pixels", 1, false, 0xFFFFFFFFu, 0xFF000000u},
    {"512 pixels", 2, false, 0xFFFFFFFFu, 0xFF404040u},
    {"light on a coloured ground", 1, false, 0xFF203080u, 0xFFF0F0F0u},
    {"alpha", 2, true, 0x00FFFFFFu, 0xC0FFFFFFu},
};

inline void PrintTo(const SheetStyle& style, std::ostream* os) { *os << style.name; }

// Boxes given in canvas units drawn over the pixels that make up those units.
inline TestPicture DrawSheet(const SheetStyle& style, const std::vector<PixelBox>& unitBoxes) {
  const int s = style.pixelsPerUnit;
  TestPicture picture(256 * s, 256 * s, style.ground, style.hasAlpha);
  for (const PixelBox& b : unitBoxes) {
    picture.Fill({b.left * s, b.top * s, b.right * s + s - 1, b.bottom * s + s - 1}, style.ink);
  }
  return picture;
}

}  // namespace tesnik
