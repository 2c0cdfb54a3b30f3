/*
 * Converts between what the user types and the bytes of a game string, in both directions.
 * EncodeTyped walks the typed code points and turns each into a byte: line breaks, brace names or
 * codes, tabs, printable ASCII and accent letters. Characters it cannot turn into a byte are
 * collected by their readable names. TypedText walks the bytes the other way and writes UTF-8.
 * Both directions rely on BraceNameAt, so a brace written as text and a brace read back are judged
 * by the same rule.
 */
#include "game/game_string.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <set>

#include "core/ascii_case.h"
#include "core/utf8_text.h"
#include "game/accent_table.h"

namespace tesnik {

namespace {

struct BraceName {
  std::u32string_view name;
  std::uint8_t byte;
};
constexpr std::array<BraceName, 21> kBraceNames = {{
    {U"Cross", 20},     {U"Square", 21},    {U"Circle", 22},    {U"Triangle", 23},  {U"Up", 24},
    {U"Left", 25},      {U"Down", 26},      {U"Right", 27},     {U"R1", 28},        {U"R2", 29},
    {U"L1", 30},        {U"L2", 31},        {U"Comma above", 96}, {U"Colour 0", 1}, {U"Colour 1", 2},
    {U"Colour 2", 3},   {U"Colour 3", 4},   {U"Colour 4", 5},   {U"Colour 5", 6},   {U"Colour 6", 7},
    {U"Colour 7", 8},
}};
// The length of "Comma above". BraceNameAt rejects longer names before comparing, so this must be
// at least the longest name in kBraceNames.
constexpr std::size_t kLongestBraceName = 11;

// A byte by its code: one to three digits, 0 to 255.
std::optional<std::uint8_t> CodeOf(std::u32string_view name) {
  // At most three digits, so "0255" is no code, though "007" gives 7. The value can reach at most
  // 999, so it never overflows.
  if (name.empty() || name.size() > 3) return std::nullopt;
  unsigned value = 0;
  for (const char32_t digit : name) {
    if (digit < U'0' || digit > U'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(digit - U'0');
  }
  if (value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

std::optional<std::pair<std::uint8_t, std::size_t>> BraceNameAt(std::u32string_view text, std::size_t at) {
  // The second value is the count of characters consumed, both braces included: "{R1}" at 0 finds
  // close at 3 and consumes 4.
  const std::size_t close = text.find(U'}', at + 1);
  if (close == std::u32string_view::npos || close - at - 1 > kLongestBraceName) return std::nullopt;
  const std::u32string_view name = text.substr(at + 1, close - at - 1);
  // Codes are tried before names, and names match in any ASCII case.
  if (const auto code = CodeOf(name)) return std::pair{*code, close - at + 1};
  for (const BraceName& known : kBraceNames) {
    if (name.size() == known.name.size() &&
        std::equal(name.begin(), name.end(), known.name.begin(),
                   [](char32_t a, char32_t b) { return AsciiLower(a) == AsciiLower(b); })) {
      return std::pair{known.byte, close - at + 1};
    }
  }
  return std::nullopt;
}

// A character as the lists name it: itself, or its code where it would be invisible or is
// no character at all.
std::string Readable(char32_t c) {
  // C0 and C1 controls, DEL, surrogates, values beyond Unicode, the byte order mark and the
  // zero-width and direction marks are shown by their codes.
  const bool invisible = c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF ||
                         c == 0xFEFF || (c >= 0x200B && c <= 0x200F);
  if (!invisible) {
    std::string out;
    AppendUtf8(out, c);
    return out;
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return code;
}

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

// The name a byte is typed by, if it has one.
std::optional<std::u32string_view> NameOf(std::uint8_t byte) {
  for (const BraceName& known : kBraceNames) {
    if (known.byte == byte) return known.name;
  }
  return std::nullopt;
}

}  // namespace

GameString EncodeTyped(std::u32string_view typed) {
  GameString result;
  result.bytes.reserve(typed.size());
  std::set<std::string> seen;
  for (std::size_t at = 0; at < typed.size();) {
    const char32_t c = typed[at];
    if (IsLineBreak(c)) {
      // "\r\n" becomes one break, and so does a lone "\r".
      at += (c == U'\r' && at + 1 < typed.size() && typed[at + 1] == U'\n') ? 2 : 1;
      result.bytes += static_cast<char>(kGameLineBreak);
      continue;
    }
    if (c == U'{') {
      if (const auto named = BraceNameAt(typed, at)) {
        result.bytes += static_cast<char>(named->first);
        at += named->second;
        continue;
      }
    }
    // A "{" that starts no name falls through to here and is written as byte 123.
    ++at;
    if (c == U'\t') {
      result.bytes += static_cast<char>(kGameTab);
    } else if (c >= U' ' && c <= U'~') {
      result.bytes += static_cast<char>(c);
    } else if (const auto code = AccentCodeOfTyped(c)) {
      result.bytes += static_cast<char>(*code);
    } else {
      std::string name = Readable(c);
      // The set keeps each name once, at its first appearance.
      if (seen.insert(name).second) result.notInTable.push_back(std::move(name));
    }
  }
  return result;
}


std::string TypedText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::u32string ahead;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(bytes[at]);
    if (byte == '{') {
      // A brace stands for itself unless it would start a name or a code.
      ahead.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + kLongestBraceName + 2)));
      if (!BraceNameAt(ahead, 0)) {
        text += '{';
        continue;
      }
    } else if (byte == kGameTab || byte == kGameLineBreak || (byte >= ' ' && byte <= '~' && byte != '`')) {
      text += static_cast<char>(byte);
      continue;
    } else if (const auto letter = TypedOfAccentCode(byte)) {
      AppendUtf8(text, *letter);
      continue;
    } else if (const auto name = NameOf(byte)) {
      text += '{';
      for (const char32_t c : *name) text += static_cast<char>(c);
      text += '}';
      continue;
    }
    // Byte 200 becomes "{200}". A "{" that would start a name also reaches this line and becomes
    // "{123}".
    text += '{' + std::to_string(byte) + '}';
  }
  return text;
}

}  // namespace tesnik
