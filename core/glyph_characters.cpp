/*
 * Maps glyph table entries to the Unicode characters they are drawn from, and back, through one
 * table built on first use. The forward lookups index the table after CheckIndex. EntryOf and
 * PreferenceOf both scan it through Find, and ButtonOf turns an entry past the last character
 * entry into a ButtonSymbol.
 */
#include "core/glyph_characters.h"

#include <array>
#include <vector>

#include "core/errors.h"
#include "core/glyph_catalogue.h"

namespace tesnik::GlyphCharacters {

namespace {
constexpr int kFirstButton = 94;

using Choices = std::vector<char32_t>;

std::array<Choices, GlyphTable::kCount> MakeTable() {
  std::array<Choices, GlyphTable::kCount> table;
  // Entry i of 0..57 is code 33 + i (entry 32 is 'A', 65), and entry i of 64..89 is 97 + i - 64
  // (entry 64 is 'a'). Entries 94..105 are left as empty lists.
  for (int i = 0; i <= 57; ++i) table[i] = {static_cast<char32_t>(33 + i)};
  for (int i = 64; i <= 89; ++i) table[i] = {static_cast<char32_t>(97 + i - 64)};
  table[58] = {U'\u0060', U'\u02CB', U'\u0300'};  // grave
  table[59] = {U'\u00B4', U'\u02CA', U'\u0301'};  // acute
  table[60] = {U'\u005E', U'\u02C6', U'\u0302'};  // circumflex
  table[61] = {U'\u00A8', U'\u0308'};             // diaeresis
  table[62] = {U'\u007E', U'\u02DC', U'\u0303'};  // tilde
  // The spacing comma above is the Greek psili, whose compatibility form is a blank and
  // U+0313; the modifier apostrophe has the same shape.
  table[63] = {U'\u1FBF', U'\u02BC', U'\u0313'};
  table[90] = {U'\u00E7'};
  table[91] = {U'\u0131'};
  table[92] = {U'\u00BF'};
  table[93] = {U'\u00A1'};
  return table;
}

const std::array<Choices, GlyphTable::kCount>& Table() {
  // A function-local static, built on the first call; every later call returns the same table.
  static const auto table = MakeTable();
  return table;
}

void CheckIndex(int index) {
  if (index < 0 || index >= GlyphTable::kCount) {
    throw IndexError("Entry " + std::to_string(index) + " is outside 0.." + std::to_string(GlyphTable::kUpperBound) + ".");
  }
}

struct Found {
  int entry = -1;
  int preference = -1;
};

// Scans entries in index order and each list in preference order, returning the first match:
// U+0301 stops at entry 59, position 2. An unmatched character gives -1 for both fields. The
// button entries are skipped, since their lists are empty.
Found Find(char32_t codePoint) {
  const auto& table = Table();
  for (int i = 0; i < kFirstButton; ++i) {
    const Choices& choices = table[static_cast<std::size_t>(i)];
    for (std::size_t k = 0; k < choices.size(); ++k) {
      if (choices[k] == codePoint) return {i, static_cast<int>(k)};
    }
  }
  return {};
}
}  // namespace

std::span<const char32_t> CodePointsOf(int index) {
  CheckIndex(index);
  return Table()[static_cast<std::size_t>(index)];
}

std::optional<char32_t> CodePointOf(int index) {
  const auto choices = CodePointsOf(index);
  if (choices.empty()) return std::nullopt;
  return choices.front();
}

std::optional<int> EntryOf(char32_t codePoint) {
  const Found found = Find(codePoint);
  if (found.entry < 0) return std::nullopt;
  return found.entry;
}

int PreferenceOf(char32_t codePoint) {
  return Find(codePoint).preference;
}

std::optional<ButtonSymbol> ButtonOf(int index) {
  CheckIndex(index);
  if (index < kFirstButton) return std::nullopt;
  // Entry 94 gives ButtonSymbol::Cross and 105 gives L2, the enumerators following the entries in
  // order.
  return static_cast<ButtonSymbol>(index - kFirstButton);
}

std::string ButtonLabel(ButtonSymbol symbol) {
  switch (symbol) {
    case ButtonSymbol::R1: return "R1";
    case ButtonSymbol::R2: return "R2";
    case ButtonSymbol::L1: return "L1";
    case ButtonSymbol::L2: return "L2";
    default: return {};
  }
}

}  // namespace tesnik::GlyphCharacters
