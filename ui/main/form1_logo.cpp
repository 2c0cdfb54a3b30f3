// Main window: the logo's talking-face pointer and the version label that a press on the
// logo reveals.
#include "ui/main/form1.h"

#include "core/number_text.h"

namespace tesnik {

namespace {

constexpr std::uint8_t kLogoHeld = 255;
constexpr int kRevealStep = 300;      // twips per Timer3 tick
constexpr int kRevealFull = 3000;     // the widest the label gets
constexpr int kRevealStop = 32000;    // Timer3 stops once the count gets here
constexpr int kRevealStartWidth = 15;

}  // namespace

void Form1::Timer2Tick() {
  ++LogoTick;
  if (LogoTick == 1) C.Image2Cursor = kFaceOpenCursor;
  if (LogoTick == 2) {
    C.Image2Cursor = kFaceClosedCursor;
    LogoTick = 0;
  }
  if (LogoPressed == kLogoHeld) C.Image2Cursor = kFaceSqueezedCursor;
}

void Form1::Image2MouseDown(int, int, float, float) {
  LogoPressed = kLogoHeld;
  C.Image2Cursor = kFaceSqueezedCursor;
  C.Timer3Enabled = true;
  RevealWidth = 0;
  C.Label17Visible = true;
  C.Label17Width = kRevealStartWidth;
}

void Form1::Image2MouseUp(int, int, float, float) {
  LogoPressed = 0;
  C.Image2Cursor = kFaceOpenCursor;
  C.Label17Visible = false;  // Timer3 runs on, unseen
}

void Form1::Timer3Tick() {
  RevealWidth = Add16(RevealWidth, kRevealStep);
  if (RevealWidth <= kRevealFull) C.Label17Width = RevealWidth;
  if (RevealWidth >= kRevealStop) C.Timer3Enabled = false;
}

}  // namespace tesnik
