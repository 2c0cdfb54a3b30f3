/*
 * Converts stored coordinates to canvas units and checks the index of every access to the table's
 * fixed array.
 */
#include "core/glyph_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/errors.h"

namespace tesnik {

int CanvasUnitsOf(double stored) {
  const double units = stored * kUnitsPerStored;
  // A stored 0.5 gives 127.5 units, rounded to 128; infinities are clamped to a million either way
  // before rounding, so the result fits an int.
  return std::isnan(units) ? 0 : static_cast<int>(std::lround(std::clamp(units, -1e6, 1e6)));
}

std::size_t GlyphTable::Checked(int index) {
  if (index < kLowerBound || index > kUpperBound) {
    throw IndexError("Glyph index " + std::to_string(index) + " is outside 0.." + std::to_string(GlyphTable::kUpperBound) + ".");
  }
  return static_cast<std::size_t>(index - kLowerBound);
}

const GlyphEntry& GlyphTable::At(int index) const { return entries_[Checked(index)]; }

GlyphEntry& GlyphTable::At(int index) { return entries_[Checked(index)]; }

void GlyphTable::Set(int index, const GlyphEntry& entry) { entries_[Checked(index)] = entry; }

}  // namespace tesnik
