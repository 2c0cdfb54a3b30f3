#pragma once

#include <QRect>
#include <QSize>

#include <QImage>
#include <array>
#include <cstdint>
#include <string>

#include "preset/preset_contents.h"
#include "ui/control_state.h"

namespace tesnik {

// Colours and constants of the main window.
inline constexpr BgrColour kOldHighlight = 0x00C0C0FF;
inline constexpr BgrColour kPlainButton = 0x00FFFFFF;
inline constexpr BgrColour kReadoutDark = 0x00404040;
inline constexpr BgrColour kReadoutMid = 0x00808080;

// How long a notice shows, in ticks of its timer, unless it says otherwise.
inline constexpr std::int16_t kNoticeTicks = 30;
inline constexpr const char* kIncompletePictureNotice = " Picture is incomplete! ";

// Every control property of the main window that its handlers read or write, in the units
// the window uses: canvas units for the canvas's contents, panel pixels for the alignment panel's,
// twips for the window. The seven parameter texts belong to the edit document.
struct MainWindowControls {
  // The window's outer top-left corner on the screen, in twips; the view keeps it current.
  float Left = 0;
  float Top = 0;
  bool Visible = false;
  // Where the window is and what the screen offers, in pixels, once shown (the view keeps them
  // current): a tool window's first place is beside it.
  QRect frame;
  QSize frameExtra;  // the window manager's frame around a window's client area
  QRect screenArea;

  // Coordinate strip: readouts(0..3) are the X, Y, width and height readouts.
  std::array<LabelControl, 4> readouts{LabelControl{"", kReadoutDark}, LabelControl{"", kReadoutDark},
                                     LabelControl{"", kReadoutDark}, LabelControl{"", kReadoutDark}};
  std::int16_t magnifierToggle = 0;

  // Canvas (canvas units).
  int canvasCursor = kDefaultCursor;
  QImage referencePicture;  // the reference bitmap; the built-in font sheet at start
  LabelControl notice{"SAVED!", 0x000080FF, false};

  // Every stored cut drawn on the canvas (View menu).
  bool allCutsShown = false;

  // Character list.
  int selectedIndex = -1;
  std::string indexReadout;

  // Alignment panel (panel pixels).
  RectControl glyphPreview{40, 8, 81, 57};
  float previewPictureLeft = 0;  // the picture inside the glyph preview, in preview pixels
  float previewPictureTop = 0;
  QImage previewPicture;
  float ruler1Top = kRuler1StartTop;
  float ruler2Top = kRuler2StartTop;
  std::string baselineReadout = "0";

  // Resolution buttons.
  BgrColour oldButtonColour = kOldHighlight;
  BgrColour newButtonColour = kPlainButton;

  // The status line below the laid-out area: the last outcome, kept until the next.
  std::string outcome;

  // Timers.
  bool noticeTimerEnabled = false;  // notice countdown, 14 ms
  std::int16_t noticeTicks = 0;  // ticks of the notice's countdown left

  // Set when the keyboard focus is to move to the focus sink, the button outside the client
  // area; the view moves the focus and clears it.
  bool focusSinkRequested = false;
};

}  // namespace tesnik
