#include "slice/bmfont_table.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "core/glyph_characters.h"
#include "core/number_text.h"
#include "slice/sheet_baselines.h"

namespace tesnik {

namespace {
constexpr long long kBlank = 32;

long long CeilDiv(long long a, long long b) {
  return a / b + (a % b != 0 && (a < 0) == (b < 0) ? 1 : 0);
}
}  // namespace

BmFontTable MakeBmFontTable(const BmFontFile& font, int pageWidth, int pageHeight) {
  BmFontTable table;
  std::vector<std::string>& problems = table.result.problems;
  if (pageWidth <= 0 || pageHeight <= 0) {
    problems.push_back("The page picture has no pixels.");
    return table;
  }
  if (pageWidth != font.scaleW || pageHeight != font.scaleH) {
    problems.push_back("The page picture is " + std::to_string(pageWidth) + " x " + std::to_string(pageHeight) +
                       " pixels, not the " + std::to_string(font.scaleW) + " x " + std::to_string(font.scaleH) +
                       " that the font file gives: the characters are placed on the picture's own size.");
  }

  // Each entry takes the character it prefers among those the font gives (a spacing accent
  // before a combining one); a repeated character keeps its first line.
  std::array<const BmFontChar*, GlyphTable::kCount> chosen{};
  std::array<int, GlyphTable::kCount> preference{};
  for (const BmFontChar& c : font.chars) {
    // The game draws no glyph for a blank: it moves the pen by the screen's width (PrintString).
    if (c.id == kBlank) continue;
    const std::optional<int> entry =
        c.id >= 0 && c.id <= 0x10FFFF ? GlyphCharacters::EntryOf(static_cast<char32_t>(c.id))
                                      : std::nullopt;
    if (!entry) {
      table.ignored.push_back(c.id);
      continue;
    }
    if (c.page != 0) {
      problems.push_back(CharacterName(*entry) + " lies on page " + std::to_string(c.page) +
                         " of the font; only page 0 becomes the sheet.");
      continue;
    }
    const auto i = static_cast<std::size_t>(*entry);
    const int rank = GlyphCharacters::PreferenceOf(static_cast<char32_t>(c.id));
    if (!chosen[i] || rank < preference[i]) {
      chosen[i] = &c;
      preference[i] = rank;
    }
  }

  for (int index = 0; index < GlyphTable::kCount; ++index) {
    const BmFontChar* c = chosen[static_cast<std::size_t>(index)];
    if (!c) {
      if (!GlyphCharacters::ButtonOf(index)) table.uncut.push_back(index);
      continue;
    }
    if (c->width == 0 || c->height == 0) {
      problems.push_back(CharacterName(index) + " has no pixels in the font and is left uncut.");
      table.uncut.push_back(index);
      continue;
    }
    if (c->x < 0 || c->y < 0 || static_cast<long long>(c->x) + c->width > pageWidth ||
        static_cast<long long>(c->y) + c->height > pageHeight) {
      problems.push_back(CharacterName(index) +
                         " lies outside the font's page and is left uncut.");
      table.uncut.push_back(index);
      continue;
    }
    const PixelBox box{c->x, c->y, c->x + c->width - 1, c->y + c->height - 1};
    const UnitRect rect = UnitsOfBox(box, pageWidth, pageHeight);
    // The line's top lies yoffset pixels above the glyph's top and the writing line `base`
    // pixels below the line's top. Rounded up as a rectangle's bottom edge is (UnitsOfPixels),
    // ink that ends on the writing line ends on it in units too, whatever the page's size.
    const long long linePixel = static_cast<long long>(c->y) - c->yOffset + font.base;
    const long long line = CeilDiv(linePixel * kCanvasUnits, pageHeight);
    const std::int16_t baseline = BaselineOnLine(rect.top, line);
    table.result.proposals.push_back({index, rect, baseline});
    // Compared in canvas units, the pixels of the game's page, whatever the font's page size.
    if (std::llabs(static_cast<long long>(c->xAdvance) - c->width) * kCanvasUnits > pageWidth) {
      table.spacingDiffers.push_back(index);
    }
  }

  if (!SetMarksOverLetterX(table.result.proposals)) {
    problems.push_back("The font has no \"x\" to set the accents over: they stand on the writing "
                       "line and will sit too high over letters in the game.");
  }
  if (font.packed) {
    problems.push_back("The font keeps its glyphs in separate colour channels of the page: the "
                       "sheet shows the glyphs of every channel at once.");
  }
  if (!font.unicode && !font.charset.empty() && font.charset != "ANSI") {
    problems.push_back("The font numbers its characters in the charset " + VisibleText(font.charset) +
                       "; they are read as Unicode characters.");
  }
  return table;
}

}  // namespace tesnik
