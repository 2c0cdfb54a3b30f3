// Main window: the baseline alignment panel. The left button drags the glyph preview to the
// character's baseline, the right button stores it, the middle button moves the rulers.
#include "ui/main/form1.h"

#include "core/number_text.h"

namespace tesnik {

namespace {

// Evenness of the nearest integer (halves to even); -3 is odd as well.
bool EvenPixel(float position) { return ToInt32(position) % 2 == 0; }

}  // namespace

void Form1::Picture2MouseDown(int button, int, float, float) {
  if (button != kRightButton) return;
  const std::int16_t baseline = ToInt16(StrictParse(C.Label5Caption));
  Table.At(C.List1Index).baseline = baseline;
  ShowNotice(" Alignment saved! ", 30);
}

void Form1::Picture2MouseMove(int button, int shift, float x, float y) {
  if (button > 0) DoBars(button, shift, x, y);
}

void Form1::DoBars(int button, int shift, float x, float y) {
  if (button == kLeftButton) {
    // The preview's bottom edge snaps to the even row at or above the pointer, its left
    // edge to the even column at or left of it.
    const float height = C.Picture3.Height;
    C.Picture3.Top = EvenPixel(y) ? y - height : y - height - 1;
    C.Picture3.Left = EvenPixel(x) ? x : x - 1;
    C.Label5Caption = SingleText(ToSingle(Truncate((C.Picture3.Top - 52.0) / 2)));
  } else if (button == kMiddleButton) {
    if (shift == kShiftKey) {
      C.Picture5Top = y;
    } else {
      C.Picture6Top = y;
    }
  }
}

}  // namespace tesnik
