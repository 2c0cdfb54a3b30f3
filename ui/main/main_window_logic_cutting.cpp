// Main window: character selection, and the canvas as a cutting surface of the shared cut.
// What a cut shows in this window (readouts, glyph preview, notice) is drawn here.
#include "ui/main/main_window_logic.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/glyph_catalogue.h"
#include "core/number_text.h"
#include "ui/magnifier/magnifier_logic.h"

namespace tesnik {

namespace {

// The display arithmetic of a selection is 16-bit. Only a hand-made preset can store an
// entry beyond it; such an entry is shown with every intermediate result held at the
// nearest end of the range instead of failing.
std::int16_t Clamped16(double value) {
  if (std::isnan(value)) return 0;
  return ToInt16(std::clamp(value, -32768.0, 32767.0));
}

}  // namespace

void MainWindowLogic::SetListIndex(int index) {
  if (index < GlyphTable::kLowerBound || index > GlyphTable::kUpperBound) {
    throw IndexError("Invalid list index " + IntText(index));
  }
  if (index == controls_.selectedIndex) return;  // a list fires its selection event on a change only
  controls_.selectedIndex = index;
  RefreshSelection();
}

void MainWindowLogic::EntryChanged(int index) {
  changed_ = index;
  // A store of what is drawn is shown already: the cut stays as drawn.
  if (index == controls_.selectedIndex && !unloaded_ && !cut_.ShowsAsDrawn(index, document_.Entry(index))) {
    RefreshSelection();
  }
}

void MainWindowLogic::AllEntriesChanged() {
  if (controls_.selectedIndex >= 0 && !unloaded_ && !failedLoadShown_) RefreshSelection();
}

void MainWindowLogic::RefreshSelection() {
  const int index = controls_.selectedIndex;
  const GlyphEntry& entry = document_.Entry(index);
  controls_.indexReadout = IntText(index);

  cut_.ShowEntry({Clamped16(entry.x * kUnitsPerStored), Clamped16(entry.y * kUnitsPerStored),
                  static_cast<float>(entry.width), static_cast<float>(entry.height)});

  controls_.glyphPreview.Top = Clamped16(Clamped16(entry.baseline * 2.0) + 52.0);
  controls_.glyphPreview.Width = Clamped16(entry.width * 2.0);
  controls_.glyphPreview.Height = Clamped16(entry.height * 2.0);

  controls_.previewPictureLeft = static_cast<float>(-Truncate(entry.x * 511));
  controls_.previewPictureTop = static_cast<float>(-Truncate(entry.y * 511));

  RectControl& magnifierCut = Magnifier().controls.cutRect;
  magnifierCut.Height = 0;
  magnifierCut.Width = 0;

  controls_.baselineReadout = IntText(entry.baseline);

  controls_.readouts[0].Caption = "X=" + DoubleText(entry.x);
  controls_.readouts[1].Caption = "Y=" + DoubleText(entry.y);
  controls_.readouts[2].Caption = "Width: " + IntText(ToInt16(cut_.rect.Width));
  controls_.readouts[3].Caption = "Height: " + IntText(ToInt16(cut_.rect.Height));
}

void MainWindowLogic::CanvasPressed(int button, int, float, float) {
  cut_.Pressed();
  controls_.noticeTicks = 1;  // a notice still showing goes at the next tick
  if (button == kLeftButton) {
    cut_.rect.Width = 0;
    cut_.rect.Height = 0;
  } else if (button == kRightButton) {
    cut_.Store();
  }
}

void MainWindowLogic::CanvasMoved(int button, int shift, float x, float y) {
  cut_.PointAt(x, y);
  if (button == kLeftButton) {
    const auto left = static_cast<float>(Floor(x));
    const auto top = static_cast<float>(Floor(y));
    cut_.Drag(left, top, left, top, platform_.TwipsPerPixelX(), platform_.TwipsPerPixelY());
  } else {
    cut_.MovedFreely();
  }
  if (shift == kShiftKey) Magnifier().PanMagnifier(x, y);
}

void MainWindowLogic::ShowPressReadouts() {
  controls_.readouts[0].ForeColour = kReadoutDark;
  controls_.readouts[1].ForeColour = kReadoutDark;
  controls_.readouts[2].ForeColour = kReadoutMid;
  controls_.readouts[3].ForeColour = kReadoutMid;
  controls_.previewPicture = controls_.referencePicture;
}

void MainWindowLogic::ShowCutStored(int index) {
  ShowNotice(" Coordinates saved! ");
  // The notice goes within a second; the status line keeps what was stored.
  ReportOutcome("Cut stored for " + GlyphCatalogue::Quoted(index));
}

void MainWindowLogic::ShowPointerReadouts() {
  controls_.readouts[0].Caption = "X=" + DoubleText(RoundTo(cut_.CursorX(), 15));
  controls_.readouts[0].ForeColour = kReadoutMid;
  controls_.readouts[1].Caption = "Y=" + DoubleText(RoundTo(cut_.CursorY(), 15));
  controls_.readouts[1].ForeColour = kReadoutMid;
  controls_.readouts[2].ForeColour = kReadoutDark;
  controls_.readouts[3].ForeColour = kReadoutDark;
}

void MainWindowLogic::ShowCutStarted() {
  controls_.glyphPreview.Width = 2;
  controls_.glyphPreview.Height = 2;
  controls_.readouts[0].Caption = "X=" + DoubleText(cut_.AnchorX());
  controls_.readouts[1].Caption = "Y=" + DoubleText(cut_.AnchorY());
  controls_.previewPictureLeft = static_cast<float>(-Truncate(cut_.CursorX() * 511));
  controls_.previewPictureTop = static_cast<float>(-Truncate(cut_.CursorY() * 511));
}

void MainWindowLogic::ShowCutSize(bool widthFollowed, bool heightFollowed) {
  if (widthFollowed) controls_.glyphPreview.Width = cut_.rect.Width * 2;
  if (heightFollowed) controls_.glyphPreview.Height = cut_.rect.Height * 2;
  controls_.readouts[2].Caption = "Width: " + SingleText(cut_.rect.Width);
  controls_.readouts[3].Caption = "Height: " + SingleText(cut_.rect.Height);
}

}  // namespace tesnik
