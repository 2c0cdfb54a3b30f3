#include "slice/slice_result.h"

#include "core/glyph_catalogue.h"

namespace tesnik {

std::string CharacterName(int index) {
  std::string caption = GlyphCatalogue::Caption(index);
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  return caption;
}

}  // namespace tesnik
