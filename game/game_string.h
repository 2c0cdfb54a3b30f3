#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesnik {

// Bytes the game's text routine reads in a string.
inline constexpr std::uint8_t kGameTab = 9;
inline constexpr std::uint8_t kGameLineBreak = 10;
inline constexpr std::uint8_t kGameBlank = 32;

// A typed text turned into the bytes of a game string.
struct GameString {
  std::string bytes;
  // The typed characters that have no byte, each once in order of appearance, as UTF-8 (an
  // invisible one by its code, e.g. "U+0007").
  std::vector<std::string> notInTable;
};

// Turns what the user typed into the game's bytes: characters 32 to 126 are their own bytes,
// a tab is 9, "\n", "\r\n", "\r" and the Unicode line and paragraph separators are a line
// break (10), the code page 437 letters 128 to 173 their codes (Ó 156, the game's own choice).
// Names in braces, any case: {Cross} {Square} {Circle} {Triangle} {Up} {Left} {Down} {Right}
// {R1} {R2} {L1} {L2} are the bytes 20 to 31 of the button glyphs, {Comma above} the byte 96,
// {Colour 0} to {Colour 7} the colour bytes 1 to 8 (the game has no byte for colours 8 and 9:
// 9 and 10 are the tab and the line break).
// A byte with no name is typed as its code in braces: {0} to {255}.
GameString EncodeTyped(std::u32string_view typed);

// The bytes as the user types them, in UTF-8: the characters 32 to 126 and the accent letters
// as themselves (a blank pair's letter too), a tab and a line break as such, the button,
// comma above and colour bytes by their names in braces ("{Cross}", "{Colour 2}") and every
// other byte by its code in braces ("{200}"). A "{" that would start a name is written as
// "{123}". EncodeTyped gives the same bytes back.
std::string TypedText(std::string_view bytes);

}  // namespace tesnik
