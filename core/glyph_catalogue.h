#pragma once

#include <string>

namespace tesnik {

// The captions of the character list; caption i names glyph table entry i.
namespace GlyphCatalogue {
constexpr int kCount = 106;
// The caption of index 0..105, with its trailing blank. Throws IndexError otherwise.
const std::string& Caption(int index);
// The caption without its trailing blank, as messages name a character.
std::string Name(int index);
// The name in quotes, 'A', as undo steps and messages name a character.
std::string Quoted(int index);
}  // namespace GlyphCatalogue

}  // namespace tesnik
