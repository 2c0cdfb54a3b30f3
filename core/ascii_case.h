#pragma once

#include <string>
#include <string_view>

namespace tesnik {

// A-Z as a-z, whatever the locale; every other byte or character, UTF-8's included, as it is.
// File names, extensions, preset keys and the game's names compare case aside this way.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char32_t AsciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

}  // namespace tesnik
