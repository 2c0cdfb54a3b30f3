/*
 * Tracks a cut rectangle as the pointer drags it and writes it into the selected glyph's entry.
 * PointAt records where a drag would start; the first Drag after construction or MovedFreely
 * anchors there and starts a 1 x 1 rect, later Drags grow it. Store copies the rect and anchor
 * into the entry through StoreDrawn, which also keeps drawn_, so ShowsAsDrawn can tell whether an
 * entry on show is the one just stored.
 */
#include "ui/cut_model.h"

#include "core/glyph_catalogue.h"
#include "core/number_text.h"
#include "ui/document/edit_document.h"

namespace tesnik {

namespace {

// The pointer's pixel position in twips must stay inside the canvas's outer size, both
// sides taken as singles.
bool InsideCanvas(float units, double twipsPerPixel) {
  return ToSingle(2.0 * units * twipsPerPixel + 30) < ToSingle(CutModel::kCanvasOuterTwips - 1.0);
}

}  // namespace

void CutModel::PointAt(double unitX, double unitY) {
  // Store writes these as the entry's x and y once a drag anchors here.
  cursorX_ = Truncate(unitX) / 255;
  cursorY_ = Truncate(unitY) / 255;
}

CutModel::EdgesFollowed CutModel::Drag(float left, float top, float right, float bottom,
                                       double twipsPerPixelX, double twipsPerPixelY) {
  // The first Drag of a stroke anchors at the last PointAt and clears drawn_.
  if (!dragging_) {
    anchorX_ = cursorX_;
    anchorY_ = cursorY_;
    rect = {left, top, 1, 1};
    dragging_ = true;
    drawn_.reset();
    display_.ShowCutStarted();
  }
  EdgesFollowed followed;
  // An edge moves only past the rect's start and while inside the canvas; otherwise its size and
  // flag stay unchanged.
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
  dragging_ = false;
}

void CutModel::Place(const RectControl& found, double anchorX, double anchorY) {
  rect = found;
  anchorX_ = anchorX;
  anchorY_ = anchorY;
}

void CutModel::Store() {
  const int index = display_.SelectedIndex();
  // Only size and position are replaced; the baseline and any other fields keep their stored
  // values.
  GlyphEntry entry = document_.Entry(index);
  entry.height = ToInt16(rect.Height);
  entry.width = ToInt16(rect.Width);
  entry.x = anchorX_;
  entry.y = anchorY_;
  StoreDrawn(index, entry, "store cut of " + GlyphCatalogue::Quoted(index));
  display_.ShowCutStored(index);
}

void CutModel::StoreDrawn(int index, const GlyphEntry& entry, const std::string& step) {
  drawn_ = Drawn{index, entry};
  document_.ChangeEntry(index, entry, step);
}

bool CutModel::ShowsAsDrawn(int index, const GlyphEntry& entry) const {
  return drawn_ && drawn_->index == index && drawn_->entry == entry;
}

void CutModel::ShowEntry(const RectControl& entryRect) {
  rect = entryRect;
  // An entry shown from elsewhere is no longer the one this model stored.
  drawn_.reset();
}

}  // namespace tesnik
