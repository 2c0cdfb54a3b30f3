#include "slice/bmfont_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "tests/slice/bmfont_text.h"

namespace tesnik {
namespace {

using test::FntGlyph;

// A font of 256 x 256 pixels whose writing line lies 26 pixels below the line's top.
const std::vector<FntGlyph> kGlyphs = {
    {65, 10, 20, 13, 13, 1, 13, 14},        // A: stands on the line, advance a pixel wider
    {103, 30, 40, 9, 14, 0, 16, 10},        // g: reaches 4 pixels below the line
    {120, 50, 60, 9, 9, 0, 17, 9},          // x: its top is the x-height
    {0x0301, 70, 80, 3, 3, 0, 12, 0},       // combining acute, which the spacing one beats
    {0x00B4, 80, 80, 4, 4, 0, 12, 6},       // spacing acute, one pixel over the x-height
    {94, 90, 80, 7, 4, 0, 11, 8},           // ^: the circumflex
    {87, 100, 20, 18, 13, 0, 13, 20},       // W: advances two pixels more than its width
    {231, 120, 20, 8, 13, 0, 17, 9},        // c cedilla
    {32, 0, 0, 0, 0, 0, 26, 6},             // the blank: the game draws none
    {91, 140, 20, 5, 16, 0, 10, 6},         // [: no entry's character
    {233, 150, 20, 9, 13, 0, 13, 9},        // e acute: composed by the game, no entry's
    {0x20AC, 170, 20, 12, 13, 0, 13, 12},   // the euro sign
    {33, 0, 0, 0, 0, 0, 0, 4},              // !: no pixels
    {34, 250, 0, 10, 5, 0, 13, 8},          // ": runs off the page
    {35, 190, 20, 12, 13, 0, 13, 12, 1},    // #: on a second page
};

const std::vector<Proposal> kExpected = {
    {32, {10, 20, 22, 32}, -11},  // the game's own "A": YOffset -11, height 13
    {54, {100, 20, 117, 32}, -11},
    {59, {80, 80, 83, 83}, -5},   // -12 on the line, less the -7 of the "x"
    {60, {90, 80, 96, 83}, -6},
    {70, {30, 40, 38, 53}, -8},
    {87, {50, 60, 58, 68}, -7},
    {90, {120, 20, 127, 32}, -7},
};

class BmFontTableTest : public test::FntFolder {
 protected:
  BmFontTable TableOf(const std::string& text) const {
    return MakeBmFontTable(ReadBmFontFile(Write("font.fnt", text)));
  }
};

TEST_F(BmFontTableTest, PutsEveryCharacterOnItsEntryOnOneWritingLine) {
  const BmFontTable table = TableOf(test::TextFnt(kGlyphs, 1, 26));
  EXPECT_EQ(table.result.proposals, kExpected);
  EXPECT_EQ(table.spacingDiffers, (std::vector<int>{54, 59}));
  EXPECT_EQ(table.ignored, (std::vector<long long>{91, 233, 0x20AC}));
  for (int index : {0, 1, 2, 58, 61, 62, 63, 64, 91, 92, 93}) {
    EXPECT_NE(std::find(table.uncut.begin(), table.uncut.end(), index), table.uncut.end()) << index;
  }
  EXPECT_EQ(table.uncut.size(), 94u - kExpected.size());
  EXPECT_TRUE(std::all_of(table.uncut.begin(), table.uncut.end(), [](int i) { return i < 94; }));
  ASSERT_EQ(table.result.problems.size(), 3u);
  EXPECT_EQ(table.result.problems[0], "# lies on page 1 of the font; only page 0 becomes the sheet.");
  EXPECT_EQ(table.result.problems[1], "! has no pixels in the font and is left uncut.");
  EXPECT_EQ(table.result.problems[2], "\" lies outside the font's page and is left uncut.");

  // The capitals end 2 units below the writing position, the "g" 4 units further down.
  const GlyphEntry a = kExpected[0].rect.ToEntry(*kExpected[0].baseline);
  EXPECT_EQ(a.height + 1 + a.baseline, 2);
  const GlyphEntry g = kExpected[4].rect.ToEntry(*kExpected[4].baseline);
  EXPECT_EQ(g.height + 1 + g.baseline, 6);
}

TEST_F(BmFontTableTest, ALargerPageInTheXmlFormGivesTheSameTable) {
  for (int scale : {2, 3}) {
    const BmFontTable table = TableOf(test::XmlFnt(kGlyphs, scale, 26));
    EXPECT_EQ(table.result.proposals, kExpected) << scale;
    EXPECT_EQ(table.ignored, (std::vector<long long>{91, 233, 0x20AC})) << scale;
    // The advance is compared in the pixels of the game's page: the "A"'s one pixel more on
    // the font's page is less than one there.
    EXPECT_EQ(table.spacingDiffers, (std::vector<int>{54, 59})) << scale;
  }
}

// A generator that wrote 256 x 256 for a page twice as wide: every position is read on the
// picture as it is, so the table is the one of a right header, and the user is told.
TEST_F(BmFontTableTest, APageOfAnotherSizeThanTheFileSaysIsMeasuredAsItIs) {
  std::vector<FntGlyph> wide = kGlyphs;
  for (FntGlyph& g : wide) {
    g.x *= 2;
    g.width *= 2;
    g.xOffset *= 2;
    g.xAdvance *= 2;
  }
  const BmFontTable table =
      MakeBmFontTable(ReadBmFontFile(Write("font.fnt", test::TextFnt(wide, 1, 26))), 512, 256);
  EXPECT_EQ(table.result.proposals, kExpected);
  EXPECT_EQ(table.spacingDiffers, (std::vector<int>{54, 59}));
  ASSERT_FALSE(table.result.problems.empty());
  EXPECT_EQ(table.result.problems[0],
            "The page picture is 512 x 256 pixels, not the 256 x 256 that the font file gives: the characters are "
            "placed on the picture's own size.");
  // The page of the size the file gives tells nothing of it.
  const BmFontTable right = MakeBmFontTable(ReadBmFontFile(Write("font.fnt", test::TextFnt(kGlyphs, 1, 26))), 256, 256);
  EXPECT_EQ(right.result.proposals, kExpected);
  EXPECT_EQ(right.result.problems.size(), 3u);
}

TEST_F(BmFontTableTest, CapitalsOfAPageOfAnyHeightShareOneBottom) {
  // A 300-pixel page: capitals at different heights of the page still end on one unit row
  // below their writing line.
  std::string text = "info face=\"F\" size=20\ncommon lineHeight=20 base=17 scaleW=300 scaleH=300\n"
                     "page id=0 file=\"p.png\"\n";
  for (int k = 0; k < 26; ++k) {
    const int y = 3 + 11 * k;
    text += "char id=" + std::to_string(65 + k) + " x=" + std::to_string(5 + k) + " y=" +
            std::to_string(y) + " width=9 height=" + std::to_string(10 + k % 3) + " xoffset=0 yoffset=" +
            std::to_string(7 - k % 3) + " xadvance=9\n";
  }
  const BmFontTable table = TableOf(text);
  ASSERT_EQ(table.result.proposals.size(), 26u);
  for (const Proposal& p : table.result.proposals) {
    const GlyphEntry e = p.rect.ToEntry(*p.baseline);
    EXPECT_EQ(e.height + 1 + e.baseline, 2) << CharacterName(p.index);
  }
}

TEST_F(BmFontTableTest, WithoutAnXTheAccentsStandOnTheLineAndTheUserIsTold) {
  std::vector<FntGlyph> glyphs;
  std::copy_if(kGlyphs.begin(), kGlyphs.end(), std::back_inserter(glyphs),
               [](const FntGlyph& g) { return g.id != 120; });
  std::string text = test::TextFnt(glyphs, 1, 26);
  text.replace(text.find("packed=0"), 8, "packed=1");
  const BmFontTable table = TableOf(text);
  const auto acute = std::find_if(table.result.proposals.begin(), table.result.proposals.end(),
                                  [](const Proposal& p) { return p.index == 59; });
  ASSERT_NE(acute, table.result.proposals.end());
  EXPECT_EQ(acute->baseline, -12);
  const auto& problems = table.result.problems;
  ASSERT_GE(problems.size(), 2u);
  EXPECT_NE(problems[problems.size() - 2].find("no \"x\""), std::string::npos);
  EXPECT_NE(problems.back().find("colour channels"), std::string::npos);
}

// The padding a generator declares is taken out of every cut: a font whose rectangles carry it
// gives the table of the same font without it, spacing compared with the width inside it, the
// glyphs on the same writing line. One that cannot be read is left in, and the user is told.
TEST_F(BmFontTableTest, TheDeclaredPaddingIsTakenOutOfEveryCut) {
  // A, g, x, the spacing acute and W: all inside the page with room for any padding below.
  std::vector<FntGlyph> glyphs;
  std::copy_if(kGlyphs.begin(), kGlyphs.end(), std::back_inserter(glyphs), [](const FntGlyph& g) {
    return g.id == 65 || g.id == 103 || g.id == 120 || g.id == 0xB4 || g.id == 87;
  });
  std::vector<Proposal> expected;
  std::copy_if(kExpected.begin(), kExpected.end(), std::back_inserter(expected),
               [](const Proposal& p) { return p.index != 60 && p.index != 90; });
  const struct {
    const char* name;
    bool xml;
    std::string written;            // as the file writes it
    int up, right, down, left;      // what the rectangles carry
    BmFontPadding taken;            // what the table takes out
    const char* problem;            // a part of the one problem, or null
  } cases[] = {
      {"none", false, "0,0,0,0", 0, 0, 0, 0, {}, nullptr},
      {"even", false, "2,2,2,2", 2, 2, 2, 2, {2, 2, 2, 2}, nullptr},
      {"uneven", false, "1,3,0,5", 1, 3, 0, 5, {1, 3, 0, 5}, nullptr},
      {"XML with blanks", true, " 4, 0 ,2,1", 4, 0, 2, 1, {4, 0, 2, 1}, nullptr},
      {"two numbers", false, "2,2", 0, 0, 0, 0, {}, "padding \"2,2\" is not four whole numbers"},
      {"negative", true, "-1,0,0,0", 0, 0, 0, 0, {}, "padding \"-1,0,0,0\" is not four"},
      {"five numbers", false, "1,1,1,1,1", 0, 0, 0, 0, {}, "padding \"1,1,1,1,1\" is not four"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FntGlyph> padded = test::Padded(glyphs, c.up, c.right, c.down, c.left);
    const BmFontTable table =
        TableOf(c.xml ? test::XmlFnt(padded, 1, 26, "p.png", c.written) : test::TextFnt(padded, 1, 26, "p.png", c.written));
    EXPECT_EQ(table.result.proposals, expected);
    EXPECT_EQ(table.spacingDiffers, (std::vector<int>{54, 59}));
    EXPECT_EQ(table.padding, c.taken);
    if (c.problem) {
      ASSERT_EQ(table.result.problems.size(), 1u);
      EXPECT_NE(table.result.problems[0].find(c.problem), std::string::npos) << table.result.problems[0];
    } else {
      EXPECT_TRUE(table.result.problems.empty()) << table.result.problems[0];
    }
  }
}

// A padding as large as a glyph's rectangle leaves nothing of it: the entry is left uncut and
// the user told; one pixel inside the padding is a cut of one pixel there.
TEST_F(BmFontTableTest, APaddingAsLargeAsAGlyphLeavesItUncut) {
  const struct {
    const char* padding;
    int width, height;
    std::optional<UnitRect> expected;  // none: left uncut
  } cases[] = {
      {"3,3,3,3", 6, 9, std::nullopt},
      {"3,3,3,3", 9, 6, std::nullopt},
      {"0,5,0,4", 8, 9, std::nullopt},
      {"0,9,0,0", 8, 9, std::nullopt},
      {"9,0,0,0", 8, 9, std::nullopt},
      {"3,3,3,3", 7, 9, UnitRect{43, 63, 43, 65}},
      {"0,0,8,0", 8, 9, UnitRect{40, 60, 47, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.padding) + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
    // An "x" at (40, 60), its top at the x-height.
    const BmFontTable table = TableOf(test::TextFnt({{120, 40, 60, c.width, c.height, 0, 17, c.width}}, 1, 26,
                                                    "p.png", c.padding));
    if (c.expected) {
      ASSERT_EQ(table.result.proposals.size(), 1u);
      EXPECT_EQ(table.result.proposals[0].rect, *c.expected);
      EXPECT_TRUE(table.result.problems.empty());
    } else {
      EXPECT_TRUE(table.result.proposals.empty());
      EXPECT_NE(std::find(table.uncut.begin(), table.uncut.end(), 87), table.uncut.end());
      ASSERT_FALSE(table.result.problems.empty());
      EXPECT_EQ(table.result.problems[0], "x has no pixels inside the font's padding and is left uncut.");
    }
  }
}

// A smaller page at the top left of the game's page: one canvas unit a pixel, so each
// rectangle is the glyph's own pixels, the writing line where it lies on the page, and spacing
// compared in those pixels; what lies beyond the game's page is cut off.
TEST_F(BmFontTableTest, APageAtTheTopLeftKeepsItsPixels) {
  const std::vector<FntGlyph> glyphs = {
      {65, 10, 20, 13, 13, 0, 13, 14},   // A: one pixel more advance, within the pixel allowed
      {87, 100, 20, 18, 13, 0, 13, 20},  // W: two more
      {120, 150, 170, 9, 9, 0, 17, 9},   // x, near the page's bottom
      {103, 190, 20, 9, 14, 0, 16, 9},   // g: reaches past the 256 x 256 page on a wider one
  };
  const BmFontFile font = ParseBmFontFile(test::WithPageSize(test::TextFnt(glyphs, 1, 26), 199, 187));
  const BmFontTable table = MakeBmFontTable(font, 199, 187, BmFontPlacement::TopLeft);
  EXPECT_EQ(table.result.proposals, (std::vector<Proposal>{{32, {10, 20, 22, 32}, -11},
                                                           {54, {100, 20, 117, 32}, -11},
                                                           {70, {190, 20, 198, 33}, -8},
                                                           {87, {150, 170, 158, 178}, -7}}));
  EXPECT_EQ(table.spacingDiffers, (std::vector<int>{54}));
  // Stretched, the same page would put each glyph elsewhere.
  EXPECT_NE(MakeBmFontTable(font, 199, 187).result.proposals, table.result.proposals);

  // A page wider than the game's, placed at its top left all the same: the "g" lies beyond.
  const std::string wide = test::WithPageSize(test::TextFnt({glyphs[0], {103, 250, 20, 9, 14, 0, 16, 9}}, 1, 26), 300, 187);
  const BmFontTable cut = MakeBmFontTable(ParseBmFontFile(wide), 300, 187, BmFontPlacement::TopLeft);
  EXPECT_EQ(cut.result.proposals, (std::vector<Proposal>{{32, {10, 20, 22, 32}, -11}}));
  EXPECT_NE(std::find(cut.result.problems.begin(), cut.result.problems.end(),
                      "g lies outside the font's page and is left uncut."),
            cut.result.problems.end());
}

}  // namespace
}  // namespace tesnik
