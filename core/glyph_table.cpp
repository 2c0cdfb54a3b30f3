#include "core/glyph_table.h"

#include <string>

#include "core/errors.h"

namespace tesnik {

std::size_t GlyphTable::Checked(int index) {
  if (index < kLowerBound || index > kUpperBound) {
    throw IndexError("Glyph index " + std::to_string(index) + " is outside 0..105.");
  }
  return static_cast<std::size_t>(index - kLowerBound);
}

const GlyphEntry& GlyphTable::At(int index) const { return entries_[Checked(index)]; }

GlyphEntry& GlyphTable::At(int index) { return entries_[Checked(index)]; }

void GlyphTable::Set(int index, const GlyphEntry& entry) { entries_[Checked(index)] = entry; }

}  // namespace tesnik
