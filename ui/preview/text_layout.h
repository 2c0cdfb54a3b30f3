#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/glyph_table.h"

namespace tesnik {

// A rectangle in canvas units; y grows downward.
struct LayoutRect {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;

  bool Contains(double x, double y) const { return x >= left && x < left + width && y >= top && y < top + height; }
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

// One character drawn from the picture: `source` on the 256 x 256 canvas, `destination`
// relative to the rendering's top-left corner.
struct PlacedGlyph {
  int index = 0;
  LayoutRect source;
  LayoutRect destination;
  int line = 0;
  friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

// A character the table cannot draw: not in the table (no index) or never cut.
struct MissingBox {
  std::optional<int> index;
  LayoutRect destination;
  int line = 0;
  friend bool operator==(const MissingBox&, const MissingBox&) = default;
};

// The parameter texts as the user typed them; a text that is not a number counts 0.
struct LayoutParameters {
  std::string addPixelsLeft = "0";
  std::string addPixelsRight = "0";
  std::string baselineAbs = "0";
  // Canvas units a blank advances; none: the drawn width of "i".
  std::optional<double> spaceWidth;
};

// Text set with the table: a preview for the eye. It is not known to be how the game sets
// text; it keeps the layout the preview has always had.
struct TextLayout {
  static constexpr double kFallbackLineHeight = 16.0;  // when nothing is cut
  static constexpr double kFallbackGlyphWidth = 8.0;

  std::vector<PlacedGlyph> glyphs;
  std::vector<MissingBox> missing;
  std::vector<double> writingLines;  // y of each line's writing line
  double width = 0.0;
  double height = 0.0;
  // Each character once, in order of first appearance, as UTF-8.
  std::vector<std::string> notInTable;
  std::vector<std::string> notCut;

  // The table entry drawn at a point of the rendering (a missing box of an uncut entry
  // counts), the one drawn last where several overlap.
  std::optional<int> GlyphAt(double x, double y) const;
};

// Lays out `text`: line breaks are "\n", "\r\n", "\r" and the Unicode line and paragraph
// separators; a name in braces such as "{Cross}" types an entry without a character of its own.
TextLayout LayOutText(std::u32string_view text, const GlyphTable& table, const LayoutParameters& parameters);

// The table entry a single typed character stands for, if any.
std::optional<int> EntryOfCharacter(char32_t character);

}  // namespace tesnik
