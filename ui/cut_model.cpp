#include "ui/cut_model.h"

#include "core/number_text.h"

namespace tesnik {

namespace {

// The pointer's pixel position in twips must stay inside the canvas's outer size, both
// sides taken as singles.
bool InsideCanvas(float units, double twipsPerPixel) {
  return ToSingle(2.0 * units * twipsPerPixel + 30) < ToSingle(CutModel::kCanvasOuterTwips - 1.0);
}

}  // namespace

void CutModel::PointAt(double unitX, double unitY) {
  state_.CursorX = Truncate(unitX) / 255;
  state_.CursorY = Truncate(unitY) / 255;
}

CutModel::EdgesFollowed CutModel::Drag(float left, float top, float right, float bottom,
                                       double twipsPerPixelX, double twipsPerPixelY) {
  if (state_.CutState == CutStates::Idle) {
    state_.AnchorX = state_.CursorX;
    state_.AnchorY = state_.CursorY;
    rect = {left, top, 1, 1};
    state_.CutState = CutStates::Dragging;
    display_.ShowCutStarted();
  }
  EdgesFollowed followed;
  if (right > rect.Left && InsideCanvas(right, twipsPerPixelX)) {
    rect.Width = right - rect.Left;
    followed.width = true;
  }
  if (bottom > rect.Top && InsideCanvas(bottom, twipsPerPixelY)) {
    rect.Height = bottom - rect.Top;
    followed.height = true;
  }
  display_.ShowCutSize(followed.width, followed.height);
  return followed;
}

void CutModel::MovedFreely() {
  display_.ShowPointerReadouts();
  state_.CutState = CutStates::Idle;
}

void CutModel::Store() {
  const int index = display_.SelectedIndex();
  GlyphEntry entry = table_.At(index);
  entry.height = ToInt16(rect.Height);
  entry.width = ToInt16(rect.Width);
  entry.x = state_.AnchorX;
  entry.y = state_.AnchorY;
  display_.StoreCut(index, entry);
}

}  // namespace tesnik
