#pragma once

#include <cstdint>

#include "core/glyph_table.h"

namespace tesnik::bench {

// Every entry cut, each of its own size and place, as a real font's table is.
inline GlyphTable VariedTable() {
  GlyphTable table;
  for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
    GlyphEntry glyph;
    glyph.x = (entry * 7 % 230) / 255.0;
    glyph.y = (entry * 13 % 230) / 255.0;
    glyph.width = static_cast<std::int16_t>(5 + entry % 9);
    glyph.height = static_cast<std::int16_t>(8 + entry % 5);
    glyph.baseline = static_cast<std::int16_t>(-7 - entry % 4);
    table.Set(entry, glyph);
  }
  return table;
}

}  // namespace tesnik::bench
