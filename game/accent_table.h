#pragma once

#include <cstdint>
#include <optional>

namespace tesnik {

// The codes 128 to 173 (the code page 437 letters): the game draws each as a base glyph and,
// for most, an accent glyph over it.
inline constexpr std::uint8_t kFirstAccentCode = 128;
inline constexpr std::uint8_t kLastAccentCode = 173;

struct AccentedLetter {
  int baseEntry = 0;
  std::optional<int> accentEntry;
  friend bool operator==(const AccentedLetter&, const AccentedLetter&) = default;
};

// The glyphs of an accent code; none for a code outside 128..173 and for one whose pair in
// the game's table is blank (the game then reads outside the glyph table).
std::optional<AccentedLetter> AccentedLetterOf(std::uint8_t code);

// The accent code a typed letter stands for, if any.
std::optional<std::uint8_t> AccentCodeOfTyped(char32_t letter);

// The letter typed for an accent code (a blank pair's too), if any.
std::optional<char32_t> TypedOfAccentCode(std::uint8_t code);

}  // namespace tesnik
