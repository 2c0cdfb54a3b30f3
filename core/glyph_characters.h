#pragma once

#include <optional>
#include <span>
#include <string>

namespace tesnik {

// The drawn symbols of the entries that no character stands for, entries 94 to 105 in order.
enum class ButtonSymbol { Cross, Square, Circle, Triangle, Up, Left, Down, Right, R1, R2, L1, L2 };

// Which Unicode characters a table entry is drawn from, and which entry a character of a font
// becomes. Entries 0..57 and 64..89 are the characters 33..90 and 97..122; 58..63 are the marks
// the game sets over letters, by their use: its accent table pairs letters with entry 58 for a
// grave, 59 acute, 60 circumflex, 61 diaeresis and 62 tilde (AccentTable in the game's text.cpp);
// 63 is the comma above. 90..93 are c cedilla, dotless i and the inverted question and
// exclamation marks; 94..105 are the controller buttons and arrows, which no character stands for.
namespace GlyphCharacters {

// The characters entry `index` may be drawn from, the preferred first: for a mark the spacing
// accent, then the modifier letter, then the combining mark. Empty for 94..105; throws
// IndexError outside 0..105.
std::span<const char32_t> CodePointsOf(int index);

// The character to render for entry `index`: the first of CodePointsOf, none for a button.
std::optional<char32_t> CodePointOf(int index);

// The entry a character becomes, if any. Each of CodePointsOf(i) gives i.
std::optional<int> EntryOf(char32_t codePoint);

// How strongly entry EntryOf(codePoint) wants this character: 0 for its first choice. -1 when
// the character is no entry's.
int PreferenceOf(char32_t codePoint);

// The button drawn for entry `index`, none for an entry drawn from a character.
std::optional<ButtonSymbol> ButtonOf(int index);

// The text a label button shows ("R1", "R2", "L1", "L2"); empty for the shapes.
std::string ButtonLabel(ButtonSymbol symbol);

}  // namespace GlyphCharacters

}  // namespace tesnik
