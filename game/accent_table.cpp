#include "game/accent_table.h"

#include <algorithm>
#include <array>

namespace tesnik {

namespace {

// The drawable codes of the game's AccentTable. Base and accent are given as the characters
// whose glyphs the game takes (entry = character - 33): '[' is the grave accent, '\' the
// acute, ']' the circumflex, '^' the diaeresis, '_' the tilde, '{' the c cedilla, '|' the
// dotless i, '}' and '~' the reversed question and exclamation marks. No accent: ' '.
struct AccentCode {
  std::uint8_t code;
  char32_t typed;  // the letter a user types for it
  char base;
  char accent;
};
constexpr std::array<AccentCode, 34> kAccentCodes = {{
    {128, U'\u00C7', '{', ' '},  // Ç
    {129, U'\u00FC', 'u', '^'},  // ü
    {130, U'\u00E9', 'e', '\\'},  // é
    {131, U'\u00E2', 'a', ']'},  // â
    {132, U'\u00E4', 'a', '^'},  // ä
    {133, U'\u00E0', 'a', '['},  // à
    {134, U'\u00E5', 'a', '\\'},  // å: the game draws an acute accent
    {135, U'\u00E7', '{', ' '},  // ç
    {136, U'\u00EA', 'e', ']'},  // ê
    {137, U'\u00EB', 'e', '^'},  // ë
    {138, U'\u00E8', 'e', '['},  // è
    {139, U'\u00EF', '|', '^'},  // ï
    {140, U'\u00EE', '|', ']'},  // î
    {141, U'\u00EC', '|', '['},  // ì
    {142, U'\u00C4', 'A', '^'},  // Ä
    {143, U'\u00C5', 'A', ']'},  // Å: the game draws a circumflex
    {144, U'\u00C9', 'E', '\\'},  // É
    {147, U'\u00F4', 'o', ']'},  // ô
    {148, U'\u00F6', 'o', '^'},  // ö
    {149, U'\u00F2', 'o', '['},  // ò
    {150, U'\u00FB', 'u', ']'},  // û
    {151, U'\u00F9', 'u', '['},  // ù
    {152, U'\u00FF', 'y', '^'},  // ÿ
    {153, U'\u00D6', 'O', '^'},  // Ö
    {154, U'\u00DC', 'U', '^'},  // Ü
    {156, U'\u00D3', 'O', '\\'},  // Ó: the game's own choice at the pound sign's code
    {160, U'\u00E1', 'a', '\\'},  // á
    {161, U'\u00ED', '|', '\\'},  // í
    {162, U'\u00F3', 'o', '\\'},  // ó
    {163, U'\u00FA', 'u', '\\'},  // ú
    {164, U'\u00F1', 'n', '_'},  // ñ
    {165, U'\u00D1', 'N', '_'},  // Ñ
    {168, U'\u00BF', '}', ' '},  // ¿
    {173, U'\u00A1', '~', ' '},  // ¡
}};

// The other letters of code page 437 at 128..173: the game's table holds a blank pair there.
struct BlankCode {
  std::uint8_t code;
  char32_t typed;
};
constexpr std::array<BlankCode, 12> kBlankCodes = {{
    {145, U'\u00E6'},  // æ
    {146, U'\u00C6'},  // Æ
    {155, U'\u00A2'},  // ¢
    {157, U'\u00A5'},  // ¥
    {158, U'\u20A7'},  // ₧
    {159, U'\u0192'},  // ƒ
    {166, U'\u00AA'},  // ª
    {167, U'\u00BA'},  // º
    {169, U'\u2310'},  // ⌐
    {170, U'\u00AC'},  // ¬
    {171, U'\u00BD'},  // ½
    {172, U'\u00BC'},  // ¼
}};

int EntryOf(char character) { return character - '!'; }

}  // namespace

std::optional<AccentedLetter> AccentedLetterOf(std::uint8_t code) {
  const auto found =
      std::find_if(kAccentCodes.begin(), kAccentCodes.end(), [&](const AccentCode& a) { return a.code == code; });
  if (found == kAccentCodes.end()) return std::nullopt;
  AccentedLetter letter{EntryOf(found->base), std::nullopt};
  if (found->accent != ' ') letter.accentEntry = EntryOf(found->accent);
  return letter;
}

std::optional<std::uint8_t> AccentCodeOfTyped(char32_t letter) {
  for (const AccentCode& a : kAccentCodes) {
    if (a.typed == letter) return a.code;
  }
  for (const BlankCode& blank : kBlankCodes) {
    if (blank.typed == letter) return blank.code;
  }
  return std::nullopt;
}

std::optional<char32_t> TypedOfAccentCode(std::uint8_t code) {
  for (const AccentCode& a : kAccentCodes) {
    if (a.code == code) return a.typed;
  }
  for (const BlankCode& blank : kBlankCodes) {
    if (blank.code == code) return blank.typed;
  }
  return std::nullopt;
}

}  // namespace tesnik
