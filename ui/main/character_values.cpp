/*
 * Converts between a glyph entry's stored place and whole canvas units for the typed-values
 * dialog. Typed values go back into the entry as one document change after they are clamped.
 */
#include "ui/main/character_values.h"

#include <algorithm>

#include "core/glyph_catalogue.h"
#include "core/glyph_table.h"
#include "ui/document/edit_document.h"
#include "ui/main/nudge.h"

namespace tesnik {

CharacterValues ValuesOfEntry(const EditDocument& document, int index) {
  const GlyphEntry& entry = document.Entry(index);
  return {CanvasUnitsOf(entry.x), CanvasUnitsOf(entry.y), entry.width, entry.height, entry.baseline};
}

bool StoreCharacterValues(EditDocument& document, int index, const CharacterValues& values) {
  const GlyphEntry& before = document.Entry(index);
  GlyphEntry after;
  // x and y are held to 0..kCanvasUnits. The width and height are then held so the far edges stay
  // on the canvas: an x of kCanvasUnits leaves a width of 0.
  const int x = std::clamp(values.x, 0, kCanvasUnits);
  const int y = std::clamp(values.y, 0, kCanvasUnits);
  after.x = StoredOfUnits(x);
  after.y = StoredOfUnits(y);
  after.width = static_cast<std::int16_t>(std::clamp(values.width, 0, kCanvasUnits - x));
  after.height = static_cast<std::int16_t>(std::clamp(values.height, 0, kCanvasUnits - y));
  // The baseline is held to the preset range kMinBaseline..kMaxBaseline.
  after.baseline = static_cast<std::int16_t>(std::clamp(values.baseline, int{kMinBaseline}, int{kMaxBaseline}));
  // Values typed as they were keep an x or y that a hand-made preset stored off the grid.
  if (x == CanvasUnitsOf(before.x)) after.x = before.x;
  if (y == CanvasUnitsOf(before.y)) after.y = before.y;
  // Retyping the shown values gives false and adds no undo step.
  if (after == before) return false;
  document.ChangeEntry(index, after, "set values of " + GlyphCatalogue::Quoted(index));
  return true;
}

}  // namespace tesnik
