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
  if (index == controls.selectedIndex) return;  // a list fires its selection event on a change only
  controls.selectedIndex = index;
  RefreshSelection();
}

void MainWindowLogic::EntryChanged(int index) {
  changed_ = index;
  if (index == controls.selectedIndex && !keepingDisplay_ && !unloaded_) RefreshSelection();
}

void MainWindowLogic::AllEntriesChanged() {
  if (controls.selectedIndex >= 0 && !unloaded_) RefreshSelection();
}

void MainWindowLogic::StoreKeepingDisplay(int index, const GlyphEntry& entry, const std::string& step) {
  keepingDisplay_ = true;
  try {
    Document.ChangeEntry(index, entry, step);
  } catch (...) {
    keepingDisplay_ = false;
    throw;
  }
  keepingDisplay_ = false;
}

void MainWindowLogic::RefreshSelection() {
  const int index = controls.selectedIndex;
  const GlyphEntry& entry = Table.At(index);
  controls.indexReadout = IntText(index);

  Cut.rect.Top = Clamped16(entry.y * kUnitsPerStored);
  Cut.rect.Left = Clamped16(entry.x * kUnitsPerStored);
  Cut.rect.Width = entry.width;
  Cut.rect.Height = entry.height;

  controls.glyphPreview.Top = Clamped16(Clamped16(entry.baseline * 2.0) + 52.0);
  controls.glyphPreview.Width = Clamped16(entry.width * 2.0);
  controls.glyphPreview.Height = Clamped16(entry.height * 2.0);

  controls.previewPictureLeft = static_cast<float>(-Truncate(entry.x * 511));
  controls.previewPictureTop = static_cast<float>(-Truncate(entry.y * 511));

  RectControl& magnifierCut = Magnifier().controls.cutRect;
  magnifierCut.Height = 0;
  magnifierCut.Width = 0;

  controls.baselineReadout = IntText(entry.baseline);

  controls.readouts[0].Caption = "X=" + DoubleText(entry.x);
  controls.readouts[1].Caption = "Y=" + DoubleText(entry.y);
  controls.readouts[2].Caption = "Width: " + IntText(ToInt16(Cut.rect.Width));
  controls.readouts[3].Caption = "Height: " + IntText(ToInt16(Cut.rect.Height));
}

void MainWindowLogic::CanvasPressed(int button, int, float, float) {
  Cut.Pressed();
  State.NoticeTicks = 1;  // a notice still showing goes at the next tick
  if (button == kLeftButton) {
    Cut.rect.Width = 0;
    Cut.rect.Height = 0;
  } else if (button == kRightButton) {
    Cut.Store();
  }
}

void MainWindowLogic::CanvasMoved(int button, int shift, float x, float y) {
  Cut.PointAt(x, y);
  if (button == kLeftButton) {
    const auto left = static_cast<float>(Floor(x));
    const auto top = static_cast<float>(Floor(y));
    Cut.Drag(left, top, left, top, Services.TwipsPerPixelX(), Services.TwipsPerPixelY());
  } else {
    Cut.MovedFreely();
  }
  if (shift == kShiftKey) Magnifier().PanMagnifier(x, y);
}

void MainWindowLogic::ShowPressReadouts() {
  controls.readouts[0].ForeColour = kReadoutDark;
  controls.readouts[1].ForeColour = kReadoutDark;
  controls.readouts[2].ForeColour = kReadoutMid;
  controls.readouts[3].ForeColour = kReadoutMid;
  controls.previewPicture = controls.referencePicture;
}

void MainWindowLogic::StoreCut(int index, const GlyphEntry& entry) {
  StoreKeepingDisplay(index, entry, "store cut of " + GlyphCatalogue::Quoted(index));
  ShowNotice(" Coordinates saved! ");
}

void MainWindowLogic::ShowPointerReadouts() {
  controls.readouts[0].Caption = "X=" + DoubleText(RoundTo(State.CursorX, 15));
  controls.readouts[0].ForeColour = kReadoutMid;
  controls.readouts[1].Caption = "Y=" + DoubleText(RoundTo(State.CursorY, 15));
  controls.readouts[1].ForeColour = kReadoutMid;
  controls.readouts[2].ForeColour = kReadoutDark;
  controls.readouts[3].ForeColour = kReadoutDark;
}

void MainWindowLogic::ShowCutStarted() {
  controls.glyphPreview.Width = 2;
  controls.glyphPreview.Height = 2;
  controls.readouts[0].Caption = "X=" + DoubleText(State.AnchorX);
  controls.readouts[1].Caption = "Y=" + DoubleText(State.AnchorY);
  controls.previewPictureLeft = static_cast<float>(-Truncate(State.CursorX * 511));
  controls.previewPictureTop = static_cast<float>(-Truncate(State.CursorY * 511));
}

void MainWindowLogic::ShowCutSize(bool widthFollowed, bool heightFollowed) {
  if (widthFollowed) controls.glyphPreview.Width = Cut.rect.Width * 2;
  if (heightFollowed) controls.glyphPreview.Height = Cut.rect.Height * 2;
  controls.readouts[2].Caption = "Width: " + SingleText(Cut.rect.Width);
  controls.readouts[3].Caption = "Height: " + SingleText(Cut.rect.Height);
}

}  // namespace tesnik
