/*
 * Checks how GlyphCharacters maps table entries to characters and back: EntryOf finds an entry for
 * a code point, CodePointsOf lists an entry's characters in order of preference, CodePointOf takes
 * the first of them, and PreferenceOf gives a character's position in that list. Entries from 94
 * up are buttons, reached through ButtonOf and ButtonLabel, and have no character. Each lookup by
 * index throws IndexError outside the table.
 */
#include "core/glyph_characters.h"

#include <gtest/gtest.h>

#include <set>

#include "core/errors.h"
#include "core/glyph_catalogue.h"

namespace tesnik {
namespace {

using namespace GlyphCharacters;

// An empty entry means the character has no entry in the table.
struct CharacterCase {
  char32_t codePoint;
  std::optional<int> entry;
};

TEST(GlyphCharacters, CharactersFindTheirEntries) {
  // Combining marks and modifier letters lead to the same entries as their spacing accents, for
  // example U+0301 and U+02CA both to 59 like U+00B4.
  const CharacterCase cases[] = {
      {U'!', 0},        {U'"', 1},        {U'0', 15},      {U'9', 24},      {U'@', 31},
      {U'A', 32},       {U'Z', 57},       {U'a', 64},      {U'z', 89},      {U'`', 58},
      {U'\u00B4', 59},  {U'^', 60},       {U'\u00A8', 61}, {U'~', 62},      {U'\u1FBF', 63},
      {U'\u0300', 58},  {U'\u0301', 59},  {U'\u0302', 60}, {U'\u0308', 61}, {U'\u0303', 62},
      {U'\u0313', 63},  {U'\u02CA', 59},  {U'\u02BC', 63}, {U'\u00E7', 90}, {U'\u0131', 91},
      {U'\u00BF', 92},  {U'\u00A1', 93},
      // The game's bytes for the marks and the special letters are other characters in a font.
      {U'[', std::nullopt}, {U'\\', std::nullopt}, {U']', std::nullopt}, {U'_', std::nullopt},
      {U'{', std::nullopt}, {U'|', std::nullopt},  {U'}', std::nullopt}, {U' ', std::nullopt},
      {U'\u00C7', std::nullopt}, {U'\u0130', std::nullopt}, {U'\0', std::nullopt},
      {char32_t{0x10FFFF}, std::nullopt},
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(EntryOf(c.codePoint), c.entry) << std::hex << static_cast<unsigned>(c.codePoint);
  }
}

TEST(GlyphCharacters, EveryEntryRendersACharacterThatLeadsBackToIt) {
  std::set<char32_t> seen;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    const auto choices = CodePointsOf(i);
    // Entries below 94 have characters and no button, and entries from 94 up the reverse.
    EXPECT_EQ(choices.empty(), i >= 94) << i;
    EXPECT_EQ(ButtonOf(i).has_value(), i >= 94) << i;
    for (std::size_t k = 0; k < choices.size(); ++k) {
      // No character may belong to two entries, or EntryOf could not lead back to both.
      EXPECT_TRUE(seen.insert(choices[k]).second) << "shared character in entry " << i;
      EXPECT_EQ(EntryOf(choices[k]), i);
      // A character's preference is its position in its entry's list, 0 for the first.
      EXPECT_EQ(PreferenceOf(choices[k]), static_cast<int>(k));
    }
    if (!choices.empty()) {
      EXPECT_EQ(CodePointOf(i), choices.front());
    }
  }
  // The accents render from their spacing forms.
  EXPECT_EQ(CodePointOf(58), U'`');
  EXPECT_EQ(CodePointOf(59), U'\u00B4');
  EXPECT_EQ(CodePointOf(60), U'^');
  EXPECT_EQ(CodePointOf(61), U'\u00A8');
  EXPECT_EQ(CodePointOf(62), U'~');
  // A space has no entry, and PreferenceOf gives -1 for it.
  EXPECT_EQ(PreferenceOf(U' '), -1);
}

TEST(GlyphCharacters, ButtonsFollowTheCatalogue) {
  const struct {
    int index;
    ButtonSymbol symbol;
    const char* label;
  } cases[] = {
      {94, ButtonSymbol::Cross, ""}, {97, ButtonSymbol::Triangle, ""}, {98, ButtonSymbol::Up, ""},
      {99, ButtonSymbol::Left, ""},  {101, ButtonSymbol::Right, ""},   {102, ButtonSymbol::R1, "R1"},
      {103, ButtonSymbol::R2, "R2"}, {104, ButtonSymbol::L1, "L1"},    {105, ButtonSymbol::L2, "L2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ButtonOf(c.index), c.symbol) << c.index;
    // Only the shoulder buttons R1, R2, L1 and L2 carry a text label; the face and arrow buttons
    // have an empty one.
    EXPECT_EQ(ButtonLabel(c.symbol), c.label) << c.index;
    EXPECT_FALSE(CodePointOf(c.index).has_value());
  }
  EXPECT_EQ(GlyphCatalogue::Name(102), "PSX R1");
  EXPECT_EQ(GlyphCatalogue::Name(98), "Up");
}

TEST(GlyphCharacters, RefusesAnIndexOutsideTheTable) {
  // Both sides just out of range: -1, and 106, which is GlyphTable::kCount.
  for (int index : {-1, 106}) {
    EXPECT_THROW(CodePointsOf(index), IndexError);
    EXPECT_THROW(CodePointOf(index), IndexError);
    EXPECT_THROW(ButtonOf(index), IndexError);
  }
}

}  // namespace
}  // namespace tesnik
