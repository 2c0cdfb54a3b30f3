/*
 * Checks the conversion between typed text (UTF-32) and the game's byte strings. EncodeTyped maps
 * characters, line breaks, brace names and brace codes to bytes and lists what has no byte.
 * TypedText writes bytes back as text, and the two must round-trip through UTF-8. AccentedLetterOf
 * maps each accented code to a letter entry and an optional accent entry.
 */
#include "game/game_string.h"

#include <gtest/gtest.h>

#include "game/accent_table.h"

namespace tesnik {
namespace {

// Each code from 0 to 255 becomes one char, so codes above 127 keep their byte value.
std::string Bytes(std::initializer_list<int> codes) {
  std::string bytes;
  for (int code : codes) bytes += static_cast<char>(code);
  return bytes;
}

TEST(EncodeTyped, TurnsTypedTextIntoTheGamesBytes) {
  struct Case {
    std::u32string typed;
    std::string bytes;
  };
  const Case cases[] = {
      {U"Az ~[", "Az ~["},
      {U"a\tb", Bytes({'a', 9, 'b'})},
      {U"a\r\nb\rc\u2028d\ne", Bytes({'a', 10, 'b', 10, 'c', 10, 'd', 10, 'e'})},
      {U"\u00E9\u00EF\u00C7\u00D3\u00BF\u00A1", Bytes({130, 139, 128, 156, 168, 173})},
      {U"\u00E6\u00BC", Bytes({145, 172})},  // blank pairs: they reach the layout, which lists them
      {U"{Cross}{l2}{Up}{Comma above}", Bytes({20, 31, 24, 96})},
      {U"{Colour 0}{colour 7}", Bytes({1, 8})},
      {U"{Colour 8}", "{Colour 8}"},  // the game has no byte for it: typed as it stands
      {U"{Nothing}", "{Nothing}"},
      {U"{200}{0}{9}{255}", Bytes({200, 0, 9, 255})},  // a byte with no name, by its code
      {U"{256}{2000}{-1}{ 1}", "{256}{2000}{-1}{ 1}"},
  };
  for (const Case& c : cases) {
    const GameString encoded = EncodeTyped(c.typed);
    EXPECT_EQ(encoded.bytes, c.bytes);
    // No case lists a missing character, not even text left literal in braces.
    EXPECT_TRUE(encoded.notInTable.empty());
  }
}

TEST(EncodeTyped, ListsWhatHasNoByteOnce) {
  // £ appears twice but is listed once. The control character is listed by its code point, and the
  // letter a is still encoded.
  const GameString encoded = EncodeTyped(U"\u00A3a\u00A3\u0007\u20AC");
  EXPECT_EQ(encoded.bytes, "a");
  EXPECT_EQ(encoded.notInTable, (std::vector<std::string>{"\u00A3", "U+0007", "\u20AC"}));
}

// UTF-8 as the preview's text field hands it over, as characters.
std::u32string Characters(const std::string& utf8) {
  // Decodes well-formed UTF-8 without checks; extra is the count of continuation bytes. For é (C3
  // A9): 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
  std::u32string text;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) c = (c << 6) | (static_cast<unsigned char>(utf8[at + static_cast<std::size_t>(i)]) & 0x3F);
    text += c;
    at += static_cast<std::size_t>(extra) + 1;
  }
  return text;
}

TEST(TypedText, WritesBytesAsTheyAreTyped) {
  struct Case {
    std::string bytes;
    std::string typed;
  };
  const Case cases[] = {
      {"Lara \"Croft\"~", "Lara \"Croft\"~"},
      {Bytes({'a', 9, 'b', 10, 'c'}), "a\tb\nc"},
      {Bytes({130, 165, 145, 168}), "\u00E9\u00D1\u00E6\u00BF"},  // a blank pair's letter too
      {Bytes({20, 31, 96, 1, 8}), "{Cross}{L2}{Comma above}{Colour 0}{Colour 7}"},
      {Bytes({200, 174, 255, 0, 11, 19, 127}), "{200}{174}{255}{0}{11}{19}{127}"},
      {"{Cross}", "{123}Cross}"},  // braces that would read as a name
      {"{12}{x}{", "{123}12}{x}{"},
  };
  // A brace that would start a name is written as {123}, the code of the brace byte, so the text
  // reads back as bytes unchanged.
  for (const Case& c : cases) EXPECT_EQ(TypedText(c.bytes), c.typed);
}

TEST(TypedText, EveryByteTypedGivesItBack) {
  std::string every;
  for (int code = 0; code < 256; ++code) every += static_cast<char>(code);
  for (const std::string& bytes : {every, std::string("{{Up}}{{200}}{Colour 3}}")}) {
    // TypedText yields UTF-8, which Characters turns back into characters before encoding again.
    const GameString encoded = EncodeTyped(Characters(TypedText(bytes)));
    EXPECT_EQ(encoded.bytes, bytes);
    EXPECT_TRUE(encoded.notInTable.empty());
  }
}

TEST(AccentTable, ComposesFromTheTablesGlyphs) {
  // Entries: e 68, acute 59, dotless i 91, diaeresis 61, a 64, circumflex 60, n 77, tilde 62.
  EXPECT_EQ(AccentedLetterOf(130), (AccentedLetter{68, 59}));
  EXPECT_EQ(AccentedLetterOf(139), (AccentedLetter{91, 61}));
  EXPECT_EQ(AccentedLetterOf(131), (AccentedLetter{64, 60}));
  EXPECT_EQ(AccentedLetterOf(164), (AccentedLetter{77, 62}));
  // No accent entry goes with the letter entry.
  EXPECT_EQ(AccentedLetterOf(135), (AccentedLetter{90, std::nullopt}));  // ç: the c cedilla alone
  EXPECT_EQ(AccentedLetterOf(173), (AccentedLetter{93, std::nullopt}));
  for (int blank : {145, 146, 155, 157, 158, 159, 166, 167, 169, 170, 171, 172, 127, 174}) {
    EXPECT_FALSE(AccentedLetterOf(static_cast<std::uint8_t>(blank)).has_value()) << blank;
  }
  // Counts the codes of the accent range that give a letter; 46 - 12 of them are expected to.
  int drawable = 0;
  for (int code = kFirstAccentCode; code <= kLastAccentCode; ++code) {
    drawable += AccentedLetterOf(static_cast<std::uint8_t>(code)).has_value();
  }
  EXPECT_EQ(drawable, 46 - 12);
}

}  // namespace
}  // namespace tesnik
