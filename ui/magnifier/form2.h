#pragma once

#include <QImage>
#include <cstdint>

#include "ui/control_state.h"

namespace tesnik {

class Form1;

inline constexpr BgrColour kCrosshairColours[3] = {0x00C0E0FF, 0x008080FF, 0x00808080};
inline constexpr BgrColour kMagnifierCutColour = 0x0080FFFF;

// Every control property of the magnifier that its handlers read or write. The view and
// everything in it work in view pixels; the window's position is in twips on the screen.
struct Form2Controls {
  float Left = 2355;
  float Top = 2295;
  bool Visible = false;

  int Picture1Cursor = kDefaultCursor;
  LineControl Line1{0, 0, 0, 256, kCrosshairColours[0], false};  // vertical crosshair
  LineControl Line2{0, 0, 256, 0, kCrosshairColours[0], false};  // horizontal crosshair
  RectControl Shape1{64, -72, 49, 49};                           // magnifier cut rectangle
  float Image1Left = 0;                                          // magnified image
  float Image1Top = 0;
  QImage Image1Picture;

  std::int16_t Check1Value = 0;  // AXES: 0, 1, or 2 (greyed)
  int Option1Index = -1;         // selected colour option, none at creation
};

// The magnifier window's logic. Created (hidden, with its load step) by the main window
// whenever something refers to it while it is not loaded.
class Form2 {
 public:
  explicit Form2(Form1& owner);

  Form2Controls C;

  void FormLoad();
  void FormUnload();  // sets the main window's toggle to 0, which hides this window

  void PanMagnifier(float x, float y);

  // AXES check: storing a value runs the click logic only when it changes.
  void SetCheck1(std::int16_t value);  // throws ConversionError outside 0..2
  void Check1Click();
  // Colour options: selecting one that was not selected runs its click logic.
  void SelectOption1(int index);  // throws ConversionError outside 0..2
  void Option1Click(int index);

  void Picture1MouseDown(int button, int shift, float x, float y);
  void Picture1MouseMove(int button, int shift, float x, float y);

 private:
  Form1& owner_;
};

}  // namespace tesnik
