#include "slice/bmfont_table.h"

#include <algorithm>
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

// A character's rectangle on its page, in pixels, the padding out.
struct Cut {
  long long x = 0;
  long long y = 0;
  long long width = 0;
  long long height = 0;
};

// Each side moves in by its padding, never past the other side: a padding larger than the
// rectangle leaves an empty one inside it. The offsets would move in by the same amount, so the
// glyph's place on the line (y less yoffset) stays what it was.
Cut CutOf(const BmFontChar& c, const BmFontPadding& padding) {
  const auto inside = [](long long start, long long size, long long before, long long after, long long& newStart,
                         long long& newSize) {
    const long long first = start + std::min(before, size);
    newStart = first;
    newSize = std::max(0LL, start + size - after - first);
  };
  Cut cut;
  inside(c.x, c.width, padding.left, padding.right, cut.x, cut.width);
  inside(c.y, c.height, padding.up, padding.down, cut.y, cut.height);
  return cut;
}
}  // namespace

BmFontTable MakeBmFontTable(const BmFontFile& font, int pageWidth, int pageHeight, BmFontPlacement placement) {
  BmFontTable table;
  table.padding = font.padding;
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
  if (!font.unreadPadding.empty()) {
    problems.push_back("The font's padding \"" + VisibleText(font.unreadPadding) +
                       "\" is not four whole numbers of 0 or more: the cuts keep whatever padding there is.");
  }
  // The pixels the canvas's units cover across and down, and the part of the page on it.
  const bool stretched = placement == BmFontPlacement::Stretched;
  const int coverWidth = stretched ? pageWidth : kCanvasUnits;
  const int coverHeight = stretched ? pageHeight : kCanvasUnits;
  const long long usedWidth = std::min(pageWidth, coverWidth);
  const long long usedHeight = std::min(pageHeight, coverHeight);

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
    const Cut cut = CutOf(*c, font.padding);
    if (cut.width == 0 || cut.height == 0) {
      problems.push_back(CharacterName(index) + " has no pixels inside the font's padding and is left uncut.");
      table.uncut.push_back(index);
      continue;
    }
    if (cut.x < 0 || cut.y < 0 || cut.x + cut.width > usedWidth || cut.y + cut.height > usedHeight) {
      problems.push_back(CharacterName(index) +
                         " lies outside the font's page and is left uncut.");
      table.uncut.push_back(index);
      continue;
    }
    const PixelBox box{static_cast<int>(cut.x), static_cast<int>(cut.y), static_cast<int>(cut.x + cut.width - 1),
                       static_cast<int>(cut.y + cut.height - 1)};
    const UnitRect rect = UnitsOfBox(box, coverWidth, coverHeight);
    // The line's top lies yoffset pixels above the glyph's top and the writing line `base`
    // pixels below the line's top. Rounded up as a rectangle's bottom edge is (UnitsOfPixels),
    // ink that ends on the writing line ends on it in units too, whatever the page's size.
    const long long linePixel = static_cast<long long>(c->y) - c->yOffset + font.base;
    const long long line = CeilDiv(linePixel * kCanvasUnits, coverHeight);
    const std::int16_t baseline = BaselineOnLine(rect.top, line);
    table.result.proposals.push_back({index, rect, baseline});
    // Compared in canvas units, the pixels of the game's page, whatever the font's page size.
    if (std::llabs(static_cast<long long>(c->xAdvance) - cut.width) * kCanvasUnits > coverWidth) {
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
