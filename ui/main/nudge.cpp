/*
 * Applies one keyboard nudge to a glyph entry: the entry is copied, the copy is moved, resized or
 * given a new baseline within limits, and a changed copy is stored through the document as a
 * mergeable step whose text is cached per kind and entry.
 */
#include "ui/main/nudge.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/glyph_catalogue.h"
#include "core/glyph_table.h"
#include "ui/document/edit_document.h"
#include "ui/main/tool_context.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {

// Refuses the whole step rather than clamping it: with value 250, delta 10 and high 256 it returns
// 250, not 256.
int Step(int value, int delta, int low, int high) {
  const int moved = value + delta;
  return moved < low || moved > high ? value : moved;
}

// The step's text, made once for each kind and entry: nudges repeat as fast as a key does.
const QString& StepText(NudgeKind kind, int index) {
  static const char* const kVerbs[] = {"move ", "resize ", "move baseline of "};
  // One lazily filled text per kind and table entry, so the index has to be below
  // GlyphTable::kCount.
  static std::array<std::array<QString, GlyphTable::kCount>, std::size(kVerbs)> texts;
  QString& text = texts[static_cast<std::size_t>(kind)][static_cast<std::size_t>(index)];
  if (text.isNull()) text = ToQString(kVerbs[static_cast<std::size_t>(kind)] + GlyphCatalogue::Quoted(index));
  return text;
}

}  // namespace

bool NudgeEntry(EditDocument& document, int index, NudgeKind kind, int dx, int dy) {
  const GlyphEntry& before = document.Entry(index);
  GlyphEntry after = before;
  const int left = CanvasUnitsOf(before.x);
  const int top = CanvasUnitsOf(before.y);
  MergingStep merging = MergingStep::None;
  switch (kind) {
    case NudgeKind::Move: {
      // The left edge may run from 0 up to the canvas width less the box width, which keeps the
      // box inside the canvas.
      const int newLeft = Step(left, dx, 0, kCanvasUnits - before.width);
      const int newTop = Step(top, dy, 0, kCanvasUnits - before.height);
      // Only a coordinate that moved is rewritten, so the other axis keeps its stored value
      // exactly.
      if (newLeft != left) after.x = StoredOfUnits(newLeft);
      if (newTop != top) after.y = StoredOfUnits(newTop);
      merging = MergingStep::Move;
      break;
    }
    case NudgeKind::Resize:
      after.width = static_cast<std::int16_t>(Step(before.width, dx, 0, kCanvasUnits - left));
      after.height = static_cast<std::int16_t>(Step(before.height, dy, 0, kCanvasUnits - top));
      merging = MergingStep::Resize;
      break;
    case NudgeKind::Baseline:
      after.baseline = static_cast<std::int16_t>(Step(before.baseline, dy, kMinBaseline, kMaxBaseline));
      merging = MergingStep::Baseline;
      break;
  }
  // The same comparison catches a zero delta, so no empty step is recorded.
  if (after == before) return false;  // at a limit
  document.ChangeEntry(index, after, StepText(kind, index), merging);
  return true;
}

bool NudgeSelected(const ToolContext& tools, NudgeKind kind, int dx, int dy) {
  return NudgeEntry(tools.document, tools.host.SelectedIndex(), kind, dx, dy);
}

}  // namespace tesnik
