// Main window: the logo's talking-face pointer and the version label that a press on the
// logo reveals.
#include "ui/main/main_window_logic.h"

#include "core/number_text.h"

namespace tesnik {

namespace {

constexpr int kRevealStep = 300;      // twips per reveal tick
constexpr int kRevealFull = 3000;     // the widest the label gets
constexpr int kRevealStop = 32000;    // the reveal timer stops once the count gets here
constexpr int kRevealStartWidth = 15;

}  // namespace

void MainWindowLogic::LogoTick() {
  ++LogoTickCount;
  if (LogoTickCount == 1) C.logoCursor = kFaceOpenCursor;
  if (LogoTickCount == 2) {
    C.logoCursor = kFaceClosedCursor;
    LogoTickCount = 0;
  }
  if (LogoHeld) C.logoCursor = kFaceSqueezedCursor;
}

void MainWindowLogic::LogoPressed(int, int, float, float) {
  LogoHeld = true;
  C.logoCursor = kFaceSqueezedCursor;
  C.versionRevealTimerEnabled = true;
  RevealWidth = 0;
  C.versionLabelVisible = true;
  C.versionLabelWidth = kRevealStartWidth;
}

void MainWindowLogic::LogoReleased(int, int, float, float) {
  LogoHeld = false;
  C.logoCursor = kFaceOpenCursor;
  C.versionLabelVisible = false;  // the reveal timer runs on, unseen
}

void MainWindowLogic::VersionRevealTick() {
  RevealWidth = Add16(RevealWidth, kRevealStep);
  if (RevealWidth <= kRevealFull) C.versionLabelWidth = RevealWidth;
  if (RevealWidth >= kRevealStop) C.versionRevealTimerEnabled = false;
}

}  // namespace tesnik
