// The logo's talking-face pointer and the version label that a press on the logo reveals.
#include "ui/main/logo_reveal.h"

#include "core/number_text.h"

namespace tesnik {

namespace {

constexpr int kRevealStep = 300;      // twips per reveal tick
constexpr int kRevealFull = 3000;     // the widest the label gets
constexpr int kRevealStop = 32000;    // the reveal timer stops once the count gets here
constexpr int kRevealStartWidth = 15;

}  // namespace

void LogoReveal::Tick() {
  ++tickCount_;
  if (tickCount_ == 1) controls_.cursor = kFaceOpenCursor;
  if (tickCount_ == 2) {
    controls_.cursor = kFaceClosedCursor;
    tickCount_ = 0;
  }
  if (held_) controls_.cursor = kFaceSqueezedCursor;
}

void LogoReveal::Pressed() {
  held_ = true;
  controls_.cursor = kFaceSqueezedCursor;
  controls_.versionRevealTimerEnabled = true;
  revealWidth_ = 0;
  controls_.versionLabelVisible = true;
  controls_.versionLabelWidth = kRevealStartWidth;
}

void LogoReveal::Released() {
  held_ = false;
  controls_.cursor = kFaceOpenCursor;
  controls_.versionLabelVisible = false;  // the reveal timer runs on, unseen
}

void LogoReveal::RevealTick() {
  revealWidth_ = Add16(revealWidth_, kRevealStep);
  if (revealWidth_ <= kRevealFull) controls_.versionLabelWidth = revealWidth_;
  if (revealWidth_ >= kRevealStop) controls_.versionRevealTimerEnabled = false;
}

}  // namespace tesnik
