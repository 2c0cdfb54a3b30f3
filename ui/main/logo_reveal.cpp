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
  if (LogoTickCount == 1) controls.logoCursor = kFaceOpenCursor;
  if (LogoTickCount == 2) {
    controls.logoCursor = kFaceClosedCursor;
    LogoTickCount = 0;
  }
  if (LogoHeld) controls.logoCursor = kFaceSqueezedCursor;
}

void MainWindowLogic::LogoPressed(int, int, float, float) {
  LogoHeld = true;
  controls.logoCursor = kFaceSqueezedCursor;
  controls.versionRevealTimerEnabled = true;
  RevealWidth = 0;
  controls.versionLabelVisible = true;
  controls.versionLabelWidth = kRevealStartWidth;
}

void MainWindowLogic::LogoReleased(int, int, float, float) {
  LogoHeld = false;
  controls.logoCursor = kFaceOpenCursor;
  controls.versionLabelVisible = false;  // the reveal timer runs on, unseen
}

void MainWindowLogic::VersionRevealTick() {
  RevealWidth = Add16(RevealWidth, kRevealStep);
  if (RevealWidth <= kRevealFull) controls.versionLabelWidth = RevealWidth;
  if (RevealWidth >= kRevealStop) controls.versionRevealTimerEnabled = false;
}

}  // namespace tesnik
