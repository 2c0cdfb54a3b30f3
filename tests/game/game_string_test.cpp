#include "game/game_string.h"

#include <gtest/gtest.h>

#include "game/accent_table.h"

namespace tesnik {
namespace {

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
  };
  for (const Case& c : cases) {
    const GameString encoded = EncodeTyped(c.typed);
    EXPECT_EQ(encoded.bytes, c.bytes);
    EXPECT_TRUE(encoded.notInTable.empty());
  }
}

TEST(EncodeTyped, ListsWhatHasNoByteOnce) {
  const GameString encoded = EncodeTyped(U"\u00A3a\u00A3\u0007\u20AC");
  EXPECT_EQ(encoded.bytes, "a");
  EXPECT_EQ(encoded.notInTable, (std::vector<std::string>{"\u00A3", "U+0007", "\u20AC"}));
}

TEST(AccentTable, ComposesFromTheTablesGlyphs) {
  // Entries: e 68, acute 59, dotless i 91, diaeresis 61, a 64, circumflex 60, n 77, tilde 62.
  EXPECT_EQ(AccentedLetterOf(130), (AccentedLetter{68, 59}));
  EXPECT_EQ(AccentedLetterOf(139), (AccentedLetter{91, 61}));
  EXPECT_EQ(AccentedLetterOf(131), (AccentedLetter{64, 60}));
  EXPECT_EQ(AccentedLetterOf(164), (AccentedLetter{77, 62}));
  EXPECT_EQ(AccentedLetterOf(135), (AccentedLetter{90, std::nullopt}));  // ç: the c cedilla alone
  EXPECT_EQ(AccentedLetterOf(173), (AccentedLetter{93, std::nullopt}));
  for (int blank : {145, 146, 155, 157, 158, 159, 166, 167, 169, 170, 171, 172, 127, 174}) {
    EXPECT_FALSE(AccentedLetterOf(static_cast<std::uint8_t>(blank)).has_value()) << blank;
  }
  int drawable = 0;
  for (int code = kFirstAccentCode; code <= kLastAccentCode; ++code) {
    drawable += AccentedLetterOf(static_cast<std::uint8_t>(code)).has_value();
  }
  EXPECT_EQ(drawable, 46 - 12);
}

}  // namespace
}  // namespace tesnik
