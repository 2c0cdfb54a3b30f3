#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <string>

#include "ui/control_state.h"

namespace tesnik {

// Colours and constants of the main window.
inline constexpr BgrColour kOldHighlight = 0x00C0C0FF;
inline constexpr BgrColour kPlainButton = 0x00FFFFFF;
inline constexpr BgrColour kReadoutDark = 0x00404040;
inline constexpr BgrColour kReadoutMid = 0x00808080;
inline constexpr float kCanvasOuterTwips = 7740;  // outer width and height of Picture1

// Every control property of the main window that its handlers read or write, in the units
// the window uses: canvas units for Picture1's contents, panel pixels for Picture2's,
// twips for the window and the logo row. The parameter texts Text1..Text7 live in
// EditorState.
struct Form1Controls {
  // The window's outer top-left corner on the screen, in twips; the view keeps it current.
  float Left = 0;
  float Top = 0;
  bool Visible = false;

  // Coordinate strip: Label2(0..3) are the X, Y, width and height readouts.
  std::array<LabelControl, 4> Label2{LabelControl{"", kReadoutDark}, LabelControl{"", kReadoutDark},
                                     LabelControl{"", kReadoutDark}, LabelControl{"", kReadoutDark}};
  std::int16_t Check1Value = 0;  // magnifier toggle

  // Canvas Picture1 (canvas units).
  int Picture1Cursor = kDefaultCursor;
  QImage Image1Picture;  // the reference bitmap; the built-in font sheet at start
  RectControl Shape3;    // cut rectangle
  LabelControl Label3{"SAVED!", 0x000080FF, false};  // notice

  // Character list.
  int List1Index = -1;
  std::string Label13Caption;

  // Alignment panel Picture2 (panel pixels).
  RectControl Picture3{40, 8, 81, 57};  // glyph preview
  float Image3Left = 0;                 // preview image, in preview pixels
  float Image3Top = 0;
  QImage Image3Picture;
  float Picture5Top = -500;  // ruler 1
  float Picture6Top = -20;   // ruler 2
  std::string Label5Caption = "0";

  // Resolution buttons.
  BgrColour Command4BackColour = kOldHighlight;
  BgrColour Command7BackColour = kPlainButton;

  // Logo row (twips).
  int Image2Cursor = kDefaultCursor;
  bool Label17Visible = false;
  int Label17Width = 15;

  // Timers.
  bool Timer1Enabled = false;  // notice countdown, 14 ms
  bool Timer2Enabled = true;   // logo pointer, 300 ms
  bool Timer3Enabled = false;  // version reveal, 10 ms

  // A control the keyboard focus is to move to ("Command8"); the view moves the focus and
  // clears it.
  std::string FocusRequest;
};

}  // namespace tesnik
