#include "preset/key_value_parser.h"

#include <algorithm>
#include <cstddef>

#include "core/ascii_case.h"

namespace tesnik {

namespace {

constexpr std::size_t kMaxKeyLength = 255;
constexpr std::size_t kMaxValueLength = 60000;

// Only the space counts as a blank here; a tab is an ordinary character.
std::string_view WithoutLeadingBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace

KeyValue ParseKeyValue(std::string_view line) {
  KeyValue parsed;
  // Blank lines, sections and comments carry nothing. Only the very first character is
  // tested for "[" and ";": an indented one is an ordinary key.
  if (WithoutLeadingBlanks(line).empty()) return {};
  if (line.front() == '[' || line.front() == ';') return {};

  // The key is the text in front of the first "=", blanks included, at most 255 characters.
  const std::size_t keyLength = std::min({line.find('='), line.size(), kMaxKeyLength});
  const std::string_view key = line.substr(0, keyLength);
  parsed.key.reserve(key.size());
  for (char c : key) parsed.key += AsciiLower(c);

  // The value starts one past the key's end, whether an "=" stands there or not (a key cut
  // at 255 characters passes over character 256).
  const std::size_t valueStart = keyLength + 1;
  std::string_view value;
  if (valueStart < line.size()) value = line.substr(valueStart, kMaxValueLength);
  value = WithoutLeadingBlanks(value);

  // A ";" starts a trailing comment; only then are trailing blanks dropped.
  const std::size_t comment = value.find(';');
  if (comment != std::string_view::npos) value = WithoutTrailingBlanks(value.substr(0, comment));
  parsed.value = std::string(value);
  return parsed;
}

}  // namespace tesnik
