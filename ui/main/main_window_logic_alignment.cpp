// Main window: the baseline alignment panel. The left button drags the glyph preview to the
// character's baseline, the right button stores it, the middle button moves the rulers.
#include "ui/main/main_window_logic.h"

#include "core/glyph_catalogue.h"
#include "core/number_text.h"

namespace tesnik {

namespace {

// Evenness of the nearest integer (halves to even); -3 is odd as well.
bool EvenPixel(float position) { return ToInt32(position) % 2 == 0; }

}  // namespace

void MainWindowLogic::PanelPressed(int button, int, float, float) {
  if (button != kRightButton) return;
  GlyphEntry entry = Table.At(controls.selectedIndex);
  entry.baseline = ToInt16(StrictParse(controls.baselineReadout));
  StoreKeepingDisplay(controls.selectedIndex, entry, "store baseline of " + GlyphCatalogue::Quoted(controls.selectedIndex));
  ShowNotice(" Alignment saved! ");
}

void MainWindowLogic::PanelMoved(int button, int shift, float x, float y) {
  if (button > 0) DragAlignment(button, shift, x, y);
}

void MainWindowLogic::DragAlignment(int button, int shift, float x, float y) {
  if (button == kLeftButton) {
    // The preview's bottom edge snaps to the even row at or above the pointer, its left
    // edge to the even column at or left of it.
    const float height = controls.glyphPreview.Height;
    controls.glyphPreview.Top = EvenPixel(y) ? y - height : y - height - 1;
    controls.glyphPreview.Left = EvenPixel(x) ? x : x - 1;
    controls.baselineReadout = SingleText(ToSingle(Truncate((controls.glyphPreview.Top - 52.0) / 2)));
  } else if (button == kMiddleButton) {
    if (shift == kShiftKey) {
      controls.ruler1Top = y;
    } else {
      controls.ruler2Top = y;
    }
  }
}

}  // namespace tesnik
