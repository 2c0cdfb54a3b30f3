/*
 * Gives slicing messages the catalogue's caption for a character.
 */
#include "slice/slice_result.h"

#include "core/glyph_catalogue.h"

namespace tesnik {

std::string CharacterName(int index) {
  return GlyphCatalogue::Name(index);
}

}  // namespace tesnik
