/*
 * Tests the bitmap font reader. ParseBmFontFile turns the text or XML form of a .fnt file into a
 * BmFontFile of metrics, page names and characters, or throws BmFontError with a message naming
 * the line and the cause. ReadBmFontFile does the same from a path after checking the entry on
 * disk and its size. BmFontPagePath resolves a page picture against the font's own folder. Fonts
 * are built by test::TextFnt and test::XmlFnt from FntGlyph rows, so each test changes only the
 * part it aims at.
 */
#include "slice/bmfont_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/slice/bmfont_text.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::FntGlyph;

// Fields run id, x, y, width, height, xoffset, yoffset, xadvance, as ExpectFont reads them back.
// The second glyph has an id above 127 and a negative x offset.
const std::vector<FntGlyph> kGlyphs = {
    {65, 10, 20, 13, 13, 1, 13, 14},
    {0x00B4, 30, 20, 4, 4, -1, 12, 6},
};

// Each pixel metric is expected multiplied by scale, the second argument the font was built with,
// so one check serves fonts built at 1 and 2. Page and channel are not scaled.
void ExpectFont(const BmFontFile& font, int scale) {
  EXPECT_EQ(font.lineHeight, 30 * scale);
  EXPECT_EQ(font.base, 26 * scale);
  EXPECT_EQ(font.scaleW, 256 * scale);
  EXPECT_EQ(font.scaleH, 256 * scale);
  EXPECT_TRUE(font.unicode);
  EXPECT_FALSE(font.packed);
  EXPECT_EQ(font.PageFile(0), "sheet 0.png");
  ASSERT_EQ(font.chars.size(), 2u);
  const BmFontChar& a = font.chars[0];
  EXPECT_EQ(a.id, 65);
  EXPECT_EQ(a.x, 10 * scale);
  EXPECT_EQ(a.y, 20 * scale);
  EXPECT_EQ(a.width, 13 * scale);
  EXPECT_EQ(a.height, 13 * scale);
  EXPECT_EQ(a.xOffset, 1 * scale);
  EXPECT_EQ(a.yOffset, 13 * scale);
  EXPECT_EQ(a.xAdvance, 14 * scale);
  EXPECT_EQ(a.page, 0);
  EXPECT_EQ(a.channel, 15);
  EXPECT_EQ(font.chars[1].id, 0xB4);
  EXPECT_EQ(font.chars[1].xOffset, -1 * scale);
}

TEST(BmFontFile, ReadsTheTextForm) {
  const BmFontFile font = ParseBmFontFile(test::TextFnt(kGlyphs, 1, 26, "sheet 0.png"));
  ExpectFont(font, 1);
  EXPECT_EQ(font.face, "Test Sans");
  // The text form keeps the face and records the first char's source line, 5.
  EXPECT_EQ(font.chars[0].line, 5);
}

TEST(BmFontFile, ReadsTheXmlForm) {
  // The XML text has a byte prefix in front and writes the page name's blank as a character
  // reference, so both must be handled for the name to match "sheet 0.png".
  const BmFontFile font = ParseBmFontFile("\xEF\xBB\xBF" + test::XmlFnt(kGlyphs, 2, 26, "sheet&#32;0.png"));
  ExpectFont(font, 2);
  EXPECT_EQ(font.face, "Test & Sans");
  EXPECT_EQ(font.chars[1].line, 12);
}

// Pairs an input with text that must appear in the BmFontError message; the refusal tests share
// it.
struct RefusalCase {
  std::string text;
  std::string message;  // a part of the message
};

TEST(BmFontFile, RefusesWhatIsNoBitmapFontWithAClearReason) {
  const std::string common = "common lineHeight=30 base=26 scaleW=256 scaleH=256\n";
  const std::string page = "page id=0 file=\"p.png\"\n";
  const std::string info = "info face=\"F\" size=24\n";
  const std::string a = "char id=65 x=1 y=1 width=5 height=5 xoffset=0 yoffset=2 xadvance=6\n";
  const RefusalCase cases[] = {
      {"", "not a bitmap font file"},
      {"Hello, world\nwidth=3\n", "not a bitmap font file"},
      {"<html><body>no font</body></html>", "not a bitmap font file"},
      {std::string("BMF\x03\x01\x00", 6), "binary bitmap font"},
      {info + page + a, "no 'common' line"},
      {info + common + a, "no page picture"},
      {info + common + "page id=1 file=\"p.png\"\n" + a, "no page picture"},
      {info + common + "page id=0\n" + a, "Line 3: the page names no picture"},
      {info + common + page, "no characters"},
      {info + common + page + "char id=65 x=1 y=1 width=5 height=5 xoffset=0 xadvance=6\n",
       "Line 4: 'char' lacks its 'yoffset' value"},
      {info + common + page + "char id=65 x=1.5 y=1 width=5 height=5 xoffset=0 yoffset=2 xadvance=6\n",
       "Line 4: the value of 'x' is not a whole number: \"1.5\""},
      {info + common + page + "char id=65 x=1 y=1 width=-5 height=5 xoffset=0 yoffset=2 xadvance=6\n",
       "Line 4: the character 65 has a negative size"},
      {info + "common lineHeight=30 base=26 scaleW=0 scaleH=256\n" + page + a, "has no pixels"},
      {info + "common lineHeight=30 base=26 scaleW=99999999999 scaleH=256\n" + page + a,
       "'scaleW' is not a whole number"},
      {info + common + "page id=0 file=\"p.png\n" + a, "Line 3: the quoted value of 'file' is not closed"},
      {"<font>\n<info face=\"F\"/>\n<common lineHeight=\"30\" base=\"26\"", "Line 3: an XML tag is not closed"},
      {"<font>\n<common lineHeight=30 />", "Line 2: the value of 'lineHeight' is not quoted"},
      {"<font>\n<!-- a comment never closed", "Line 2: an XML tag is not closed"},
      // A control character or a NUL in a value is shown escaped, and the message goes on.
      {info + common + page + "char id=65 x=1\0z y=1 width=5 height=5 xoffset=0 yoffset=2 xadvance=6\n"s,
       "Line 4: the value of 'x' is not a whole number: \"1\\x00z\"."},
      {info + common + page + "char id=65 x=1 y=\x1b[2J width=5 height=5 xoffset=0 yoffset=2 xadvance=6\n",
       "the value of 'y' is not a whole number: \"\\x1B[2J\"."},
  };
  // A refusal of any other exception type escapes the catch and fails the test.
  for (const RefusalCase& c : cases) {
    try {
      ParseBmFontFile(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const BmFontError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << error.what() << "\n  for: " << c.text;
    }
  }
}

// `count` copies of `value`, one after another.
std::string Repeated(const std::string& value, std::size_t count) {
  std::string text;
  // Reserves the full size up front; a count of 0 gives an empty string.
  text.reserve(value.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += value;
  return text;
}

// A line or an element holds at most 64 values: one of millions is refused at its 65th, before
// the rest is read into memory, even where the rest of the file would make a font.
TEST(BmFontFile, RefusesALineOfMoreValuesThanAFontWrites) {
  std::string text = test::TextFnt(kGlyphs, 1, 26);
  std::string xml = test::XmlFnt(kGlyphs, 1, 26);
  const std::string textInfo = "info face=\"Test Sans\"";
  const std::string xmlInfo = "<info face=\"Test &amp; Sans\"";
  // Inserts the extra values just after the info line's face and leaves the rest of the font
  // intact, so only the count can cause a refusal.
  const auto withInfoValues = [](std::string font, const std::string& info, const std::string& values) {
    return font.insert(font.find(info) + info.size(), values);
  };
  const RefusalCase refused[] = {
      {withInfoValues(text, textInfo, Repeated(" a", 1u << 20)), "Line 1: 'info' holds more than 64 values"},
      {withInfoValues(text, textInfo, Repeated(" a", 64)), "Line 1: 'info' holds more than 64 values"},
      {"info" + Repeated(" a", 1u << 20) + "\n", "Line 1: 'info' holds more than 64 values"},
      {withInfoValues(xml, xmlInfo, Repeated(" a=\"\"", 1u << 20)), "Line 4: 'info' holds more than 64 values"},
      {"<font" + Repeated(" a=\"\"", 1u << 20) + ">\n", "Line 1: 'font' holds more than 64 values"},
  };
  for (const RefusalCase& c : refused) {
    try {
      ParseBmFontFile(c.text);
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
    } catch (const BmFontError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // The info line's own 12 values and 52 more are 64: still a font.
  EXPECT_EQ(ParseBmFontFile(withInfoValues(text, textInfo, Repeated(" a", 52))).chars.size(), 2u);
}

// An XML font whose face is `face`, as written.
std::string XmlWithFace(const std::string& face) {
  // Replaces the face as it is written, entity included, so each case's raw text goes through the
  // reader's entity decoding.
  std::string text = test::XmlFnt(kGlyphs, 1, 26);
  const std::string written = "Test &amp; Sans";
  return text.replace(text.find(written), written.size(), face);
}

TEST(BmFontFile, AnEntityIsLookedForOnlyAsFarAsTheLongestOne) {
  const struct {
    std::string written;
    std::string read;
  } cases[] = {
      {"a&amp;b&lt;&gt;&quot;&apos;", "a&b<>\"'"},
      {"&#x10FFFF;&#1114111;&#65;", "\xF4\x8F\xBF\xBF\xF4\x8F\xBF\xBF" "A"},
      {"&&&amp;", "&&&"},
      {"&amp &lt", "&amp &lt"},
      {"&amp" + std::string(20, 'x') + ";", "&amp" + std::string(20, 'x') + ";"},
      {"&#0000000065;", "&#0000000065;"},  // longer than any entity needs
  };
  // Known named and numeric entities are decoded. An '&' that starts no entity, "&amp" with no ';'
  // within reach, and an over-long numeric reference are all kept as written.
  for (const auto& c : cases) {
    EXPECT_EQ(ParseBmFontFile(XmlWithFace(c.written)).face, c.read) << c.written;
  }
  // A value of '&' as long as a font file may be is read in one pass.
  const std::string ampersands(4u << 20, '&');
  // Only the last '&' begins an entity, so the face is all 4 Mi ampersands followed by '<'.
  EXPECT_EQ(ParseBmFontFile(XmlWithFace(ampersands + "&lt;")).face, ampersands + "<");
}

using BmFontFileOnDisk = test::FntFolder;

TEST_F(BmFontFileOnDisk, ReadsAFileAndRefusesOneThatIsNotThere) {
  const fs::path path = Write("font.fnt", test::TextFnt(kGlyphs, 1, 26, "sheet 0.png"));
  ExpectFont(ReadBmFontFile(path), 1);
  const struct {
    fs::path path;
    const char* reason;
  } refused[] = {
      {folder_ / "missing.fnt", "missing.fnt cannot be opened. There is no such file."},
      {folder_, "cannot be opened. It is a folder, not a file."},
  };
  for (const auto& c : refused) {
    try {
      ReadBmFontFile(c.path);
      ADD_FAILURE() << "read: " << c.path;
    } catch (const BmFontError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
  // One byte over 16 MiB is refused as too large.
  const fs::path large = Write("large.fnt", std::string((16u << 20) + 1, ' '));
  try {
    ReadBmFontFile(large);
    ADD_FAILURE() << "a huge file was read";
  } catch (const BmFontError& error) {
    EXPECT_NE(std::string(error.what()).find("too large"), std::string::npos) << error.what();
  }
}

// A page name that stays inside the font's folder resolves as written, with "." and ".." parts
// worked out. One that climbs out of the folder, or is absolute, keeps only its file name there.
TEST_F(BmFontFileOnDisk, FindsThePageOnlyInTheFontsFolder) {
  const struct {
    std::string named;
    fs::path expected;
  } cases[] = {
      {"sheet_0.png", "sheet_0.png"},
      {"pages/sheet_0.png", fs::path("pages") / "sheet_0.png"},
      {"./pages/../sheet_0.png", "sheet_0.png"},
      {"../sheet_0.png", "sheet_0.png"},
      {"pages/../../elsewhere/sheet_0.png", "sheet_0.png"},
      {"/tmp/sheet_0.png", "sheet_0.png"},
  };
  const fs::path fontPath = folder_ / "font.fnt";
  for (const auto& c : cases) {
    const BmFontFile font = ParseBmFontFile(test::TextFnt(kGlyphs, 1, 26, c.named));
    EXPECT_EQ(BmFontPagePath(font, fontPath), folder_ / c.expected) << c.named;
  }
  // Names that resolve to no file name at all throw.
  for (const std::string named : {"..", "pages/..", "."}) {
    const BmFontFile font = ParseBmFontFile(test::TextFnt(kGlyphs, 1, 26, named));
    EXPECT_THROW(BmFontPagePath(font, fontPath), BmFontError) << named;
  }
  // The file system would stop at the NUL and open sheet_0.png.
  const BmFontFile cut = ParseBmFontFile(test::TextFnt(kGlyphs, 1, 26, "sheet_0.png\0\x01.txt"s));
  try {
    BmFontPagePath(cut, fontPath);
    ADD_FAILURE() << "a name with a NUL was taken";
  } catch (const BmFontError& error) {
    // The NUL and the control byte appear escaped in the message.
    EXPECT_EQ(std::string(error.what()), "The page picture \"sheet_0.png\\x00\\x01.txt\" is not the name of a file.");
  }
  const BmFontFile font = ParseBmFontFile(test::TextFnt(kGlyphs, 1, 26));
  // A third argument of 1 also throws for this font.
  EXPECT_THROW(BmFontPagePath(font, fontPath, 1), BmFontError);
}

}  // namespace
}  // namespace tesnik
