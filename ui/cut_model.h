#pragma once

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "ui/control_state.h"

namespace tesnik {

// What a cut shows beyond its own rectangle: the readouts above the canvas, the glyph
// preview and the notice. The main window implements it; the canvas and the magnifier view
// both reach it through the cut.
class CutDisplay {
 public:
  virtual ~CutDisplay() = default;
  virtual void ShowPressReadouts() = 0;      // readout colours of a press; preview takes the picture
  virtual void ShowCutStarted() = 0;         // anchor readouts, preview 2 x 2 at the anchor
  // Size readouts; the preview takes the size of each edge that followed the pointer.
  virtual void ShowCutSize(bool widthFollowed, bool heightFollowed) = 0;
  virtual void ShowPointerReadouts() = 0;    // free move: the pointer position
  // A store of the cut into entry `index`: the step that writes it, and the notice.
  virtual void StoreCut(int index, const GlyphEntry& entry) = 0;
  virtual int SelectedIndex() const = 0;     // the entry a store writes
};

// The cut in progress, shared by the canvas and the magnifier view: its state and anchors
// (kept in EditorState), the cut rectangle in canvas units, and the steps that start, follow
// and store a cut. The store of a cut happens here and nowhere else.
class CutModel {
 public:
  // The outer size of the canvas in twips: a far edge must stay inside it.
  static constexpr float kCanvasOuterTwips = 7740;

  CutModel(EditorState& state, const GlyphTable& table, CutDisplay& display)
      : state_(state), table_(table), display_(display) {}

  RectControl rect;  // canvas units

  // The canvas unit under the pointer, truncated toward zero, becomes CursorX and CursorY.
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
  // A right press: the rectangle and the anchors go into the selected entry.
  void Store();

 private:
  EditorState& state_;
  const GlyphTable& table_;
  CutDisplay& display_;
};

}  // namespace tesnik
