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
  GlyphEntry entry = document_.Entry(controls_.selectedIndex);
  entry.baseline = ToInt16(StrictParse(controls_.baselineReadout));
  cut_.StoreDrawn(controls_.selectedIndex, entry, "store baseline of " + GlyphCatalogue::Quoted(controls_.selectedIndex));
  ShowNotice(" Alignment saved! ");
  ReportOutcome("Baseline " + IntText(entry.baseline) + " stored for " + GlyphCatalogue::Quoted(controls_.selectedIndex));
}

void MainWindowLogic::PanelMoved(int button, int shift, float x, float y) {
  if (button > 0) DragAlignment(button, shift, x, y);
}

void MainWindowLogic::DragAlignment(int button, int shift, float x, float y) {
  if (button == kLeftButton) {
    // The preview's bottom edge snaps to the even row at or above the pointer, its left
    // edge to the even column at or left of it.
    const float height = controls_.glyphPreview.Height;
    controls_.glyphPreview.Top = EvenPixel(y) ? y - height : y - height - 1;
    controls_.glyphPreview.Left = EvenPixel(x) ? x : x - 1;
    controls_.baselineReadout = SingleText(ToSingle(Truncate((controls_.glyphPreview.Top - 52.0) / 2)));
  } else if (button == kMiddleButton) {
    const PresetContents& edit = document_.Contents();
    if (shift == kShiftKey) {
      document_.MoveRulers(y, edit.ruler2Top);
    } else {
      document_.MoveRulers(edit.ruler1Top, y);
    }
  }
}

}  // namespace tesnik
