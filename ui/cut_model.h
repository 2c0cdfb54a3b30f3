#pragma once

#include <optional>
#include <string>

#include "core/glyph_table.h"
#include "ui/control_state.h"

namespace tesnik {

class EditDocument;

// What a cut shows beyond its own rectangle: the readouts above the canvas, the glyph
// preview and the notice. The main window implements it; the canvas and the magnifier view
// both reach it through the cut. It only shows: what a cut stores goes to the document.
class CutDisplay {
 public:
  virtual ~CutDisplay() = default;
  virtual void ShowPressReadouts() = 0;      // readout colours of a press; preview takes the picture
  virtual void ShowCutStarted() = 0;         // anchor readouts, preview 2 x 2 at the anchor
  // Size readouts; the preview takes the size of each edge that followed the pointer.
  virtual void ShowCutSize(bool widthFollowed, bool heightFollowed) = 0;
  virtual void ShowPointerReadouts() = 0;    // free move: the pointer position
  virtual void ShowCutStored(int index) = 0;  // the notice and the status line of a store
  virtual int SelectedIndex() const = 0;     // the entry a store writes
};

// The cut in progress, shared by the canvas and the magnifier view, and nothing else keeps
// it: the pointer and the anchors (in stored units), whether a cut is being dragged, the cut
// rectangle in canvas units, and the steps that start, follow and store a cut. A store is a
// step of the document, which announces it to every view.
class CutModel {
 public:
  // The outer size of the canvas in twips: a far edge must stay inside it.
  static constexpr float kCanvasOuterTwips = 7740;

  CutModel(EditDocument& document, CutDisplay& display) : document_(document), display_(display) {}

  RectControl rect;  // canvas units

  double CursorX() const { return cursorX_; }
  double CursorY() const { return cursorY_; }
  double AnchorX() const { return anchorX_; }
  double AnchorY() const { return anchorY_; }
  bool Dragging() const { return dragging_; }

  // The canvas unit under the pointer, truncated toward zero, becomes the cursor.
  void PointAt(double unitX, double unitY);
  // A press on either surface.
  void Pressed() { display_.ShowPressReadouts(); }
  // A move with the left button alone: starts a cut when none is in progress (at left, top),
  // then lets the far edges follow to right, bottom.
  struct EdgesFollowed {
    bool width = false;
    bool height = false;
  };
  EdgesFollowed Drag(float left, float top, float right, float bottom, double twipsPerPixelX,
                     double twipsPerPixelY);
  // A move with any other buttons: the cut ends and the readouts follow the pointer.
  void MovedFreely();
  // A rectangle found for the cut (fit to ink): its corner becomes the anchors.
  void Place(const RectControl& found, double anchorX, double anchorY);
  // A right press: the rectangle and the anchors go into the selected entry.
  void Store();
  // A store of what the window shows as drawn (a cut, a baseline): one step of the document.
  void StoreDrawn(int index, const GlyphEntry& entry, const std::string& step);
  // Whether the windows show entry `index` as the user drew it, so that the document's
  // announcement of that very entry has nothing new to show.
  bool ShowsAsDrawn(int index, const GlyphEntry& entry) const;
  // The selection is shown from the table again: the rectangle is the entry's.
  void ShowEntry(const RectControl& entryRect);

 private:
  struct Drawn {
    int index;
    GlyphEntry entry;
  };

  EditDocument& document_;
  CutDisplay& display_;
  double cursorX_ = 0.0;
  double cursorY_ = 0.0;
  double anchorX_ = 0.0;
  double anchorY_ = 0.0;
  bool dragging_ = false;
  std::optional<Drawn> drawn_;  // the last store of what is drawn, until the selection is shown again
};

}  // namespace tesnik
