#include "ui/preview/text_layout.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "core/glyph_catalogue.h"
#include "core/number_text.h"

namespace tesnik {

namespace {

// The entries without a character of their own, typed as their name in braces.
struct BraceName {
  std::u32string_view name;
  int index;
};
constexpr std::array<BraceName, 13> kBraceNames = {{
    {U"Cross", GlyphCatalogue::kPsxCross}, {U"Square", GlyphCatalogue::kPsxSquare},
    {U"Circle", GlyphCatalogue::kPsxCircle}, {U"Triangle", GlyphCatalogue::kPsxTriangle},
    {U"Up", GlyphCatalogue::kUp}, {U"Left", GlyphCatalogue::kLeft}, {U"Down", GlyphCatalogue::kDown},
    {U"Right", GlyphCatalogue::kRight}, {U"R1", GlyphCatalogue::kPsxR1}, {U"R2", GlyphCatalogue::kPsxR2},
    {U"L1", GlyphCatalogue::kPsxL1}, {U"L2", GlyphCatalogue::kPsxL2},
    {U"Comma above", GlyphCatalogue::kCommaAbove},
}};
constexpr std::size_t kLongestBraceName = 11;

char32_t AsciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

bool SameNameIgnoringCase(std::u32string_view a, std::u32string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char32_t x, char32_t y) { return AsciiLower(x) == AsciiLower(y); });
}

// The brace name starting at text[at] ("{"), and its length with both braces.
std::optional<std::pair<int, std::size_t>> BraceNameAt(std::u32string_view text, std::size_t at) {
  const std::size_t close = text.find(U'}', at + 1);
  if (close == std::u32string_view::npos || close - at - 1 > kLongestBraceName) return std::nullopt;
  const std::u32string_view name = text.substr(at + 1, close - at - 1);
  for (const BraceName& known : kBraceNames) {
    if (SameNameIgnoringCase(name, known.name)) return std::pair{known.index, close - at + 1};
  }
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// How a character is named in the lists: itself, or its code where it would be invisible or
// is no character at all.
std::string Readable(std::u32string_view typed) {
  std::string out;
  for (char32_t c : typed) {
    const bool invisible = c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF ||
                           c == 0xFEFF || (c >= 0x200B && c <= 0x200F);
    if (invisible) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      out += code;
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

bool IsCut(const GlyphEntry& entry) { return entry.width != 0 || entry.height != 0; }

// A parameter as the layout uses it: held to the 16-bit range of the patch so that sizes stay
// finite whatever the field holds.
double Parameter(const std::string& text) { return std::clamp(LenientParse(text), -32768.0, 32767.0); }

void AddOnce(std::vector<std::string>& list, std::set<std::string>& seen, std::string name) {
  if (seen.insert(name).second) list.push_back(std::move(name));
}

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

}  // namespace

std::optional<int> EntryOfCharacter(char32_t c) {
  if ((c >= U'!' && c <= U'Z') || (c >= U'a' && c <= U'z')) return static_cast<int>(c) - 33;
  switch (c) {
    case U'`': return 58;
    case 0x00B4: return 59;  // acute accent
    case 0x00A8: return 60;  // diaeresis
    case U'^': return 61;
    case U'~': return 62;
    case 0x00E7: return 90;  // c cedilla
    case 0x0131: return 91;  // dotless i
    case 0x00BF: return 92;  // inverted question mark
    case 0x00A1: return 93;  // inverted exclamation mark
    default: return std::nullopt;
  }
}

std::optional<int> TextLayout::GlyphAt(double x, double y) const {
  for (auto glyph = glyphs.rbegin(); glyph != glyphs.rend(); ++glyph) {
    if (glyph->destination.Contains(x, y)) return glyph->index;
  }
  for (const MissingBox& box : missing) {
    if (box.index && box.destination.Contains(x, y)) return box.index;
  }
  return std::nullopt;
}

TextLayout LayOutText(std::u32string_view text, const GlyphTable& table, const LayoutParameters& parameters) {
  const double addLeft = Parameter(parameters.addPixelsLeft);
  const double addRight = Parameter(parameters.addPixelsRight);
  const double baselineMove = Parameter(parameters.baselineAbs);
  const auto drawnWidth = [&](const GlyphEntry& entry) { return entry.width + 1 + addLeft + addRight; };
  // Relative to the writing line; the 7 is the preview's own placement.
  const auto drawnTop = [&](const GlyphEntry& entry) { return entry.baseline + baselineMove + 7; };

  // The extent every line reserves, which always holds its own writing line.
  double extentTop = 0.0;
  double extentBottom = 0.0;
  double widthSum = 0.0;
  int cutCount = 0;
  for (const GlyphEntry& entry : table) {
    if (!IsCut(entry)) continue;
    extentTop = std::min(extentTop, drawnTop(entry));
    extentBottom = std::max(extentBottom, drawnTop(entry) + entry.height + 1);
    widthSum += drawnWidth(entry);
    ++cutCount;
  }
  if (cutCount == 0) extentTop = -TextLayout::kFallbackLineHeight;
  const double lineHeight = extentBottom - extentTop;
  const double average = cutCount > 0 ? widthSum / cutCount : 0.0;
  // A box must stay visible even when negative added pixels shrink every glyph to nothing.
  const double missingWidth = average >= 1.0 ? average : TextLayout::kFallbackGlyphWidth;
  // Missing boxes stand on the writing line; with nothing above it they hang below it.
  const double missingTop = extentTop < 0 ? extentTop : 0.0;
  const double missingHeight = extentTop < 0 ? -extentTop : extentBottom;

  const GlyphEntry& letterI = table.At(*EntryOfCharacter(U'i'));
  const double spaceWidth = parameters.spaceWidth ? *parameters.spaceWidth
                            : IsCut(letterI)       ? drawnWidth(letterI)
                                                   : missingWidth;

  TextLayout layout;
  std::set<std::string> seenNotInTable;
  std::set<std::string> seenNotCut;
  int line = 0;
  double pen = 0.0;
  double writingLine = -extentTop;
  double left = 0.0;
  double right = 0.0;
  layout.writingLines.push_back(writingLine);

  const auto placeMissing = [&](std::optional<int> index, std::u32string_view typed) {
    const LayoutRect box{pen, writingLine + missingTop, missingWidth, missingHeight};
    layout.missing.push_back({index, box, line});
    if (index) {
      AddOnce(layout.notCut, seenNotCut, Readable(typed));
    } else {
      AddOnce(layout.notInTable, seenNotInTable, Readable(typed));
    }
    pen += missingWidth;
  };

  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = text[at];
    if (IsLineBreak(c)) {
      at += (c == U'\r' && at + 1 < text.size() && text[at + 1] == U'\n') ? 2 : 1;
      ++line;
      pen = 0.0;
      writingLine += lineHeight;
      layout.writingLines.push_back(writingLine);
      continue;
    }
    if (c == U' ') {
      pen += spaceWidth;
      right = std::max(right, pen);
      left = std::min(left, pen);
      ++at;
      continue;
    }
    std::optional<int> index = EntryOfCharacter(c);
    std::size_t length = 1;
    if (c == U'{') {
      if (const auto named = BraceNameAt(text, at)) {
        index = named->first;
        length = named->second;
      }
    }
    const std::u32string_view typed = text.substr(at, length);
    at += length;

    if (!index || !IsCut(table.At(*index))) {
      placeMissing(index, typed);
    } else {
      const GlyphEntry& entry = table.At(*index);
      const LayoutRect source{entry.x * 255 - addLeft, entry.y * 255, drawnWidth(entry), entry.height + 1.0};
      const LayoutRect destination{pen, writingLine + drawnTop(entry), source.width, source.height};
      layout.glyphs.push_back({*index, source, destination, line});
      pen += source.width;
    }
    right = std::max(right, pen);
    left = std::min(left, pen);
  }

  // Every drawn rectangle lies between two pen positions. Negative widths can move the pen
  // left of where lines start; shift everything so that all of it stays in view.
  if (left < 0) {
    for (PlacedGlyph& glyph : layout.glyphs) glyph.destination.left -= left;
    for (MissingBox& box : layout.missing) box.destination.left -= left;
  }
  layout.width = right - left;
  layout.height = lineHeight * (line + 1);
  return layout;
}

}  // namespace tesnik
