#pragma once

#include <string>

#include "core/glyph_table.h"

namespace tesnik {

// The captions of the character list; caption i names glyph table entry i.
namespace GlyphCatalogue {
// The entries without a character of their own.
constexpr int kCommaAbove = 63;
constexpr int kPsxCross = 94, kPsxSquare = 95, kPsxCircle = 96, kPsxTriangle = 97;
constexpr int kUp = 98, kLeft = 99, kDown = 100, kRight = 101;
constexpr int kPsxR1 = 102, kPsxR2 = 103, kPsxL1 = 104, kPsxL2 = 105;
// The caption of index 0..105, with its trailing blank. Throws IndexError otherwise.
const std::string& Caption(int index);
// The caption without its trailing blank, as messages name a character.
std::string Name(int index);
// The name in quotes, 'A', as undo steps and messages name a character.
std::string Quoted(int index);
}  // namespace GlyphCatalogue

}  // namespace tesnik
