/*
 * Holds the caption of each of the 106 glyph table entries and hands them out by index. Caption
 * checks the index and returns the stored text, Name strips the trailing blank and Quoted wraps
 * the name in single quotes, so all three throw IndexError for the same bad indexes.
 */
#include "core/glyph_catalogue.h"

#include <array>

#include "core/errors.h"

namespace tesnik::GlyphCatalogue {

namespace {
// Indexes 0..57 and 64..89 follow the character codes 33..90 and 97..122; 58..63 hold the
// accents, 90..105 the special letters, controller symbols and arrows.
const std::array<std::string, GlyphTable::kCount> kCaptions = {
    "! ", "\" ", "# ", "$ ", "% ", "& ",
    "' ", "( ", ") ", "* ", "+ ", ", ",
    "- ", ". ", "/ ", "0 ", "1 ", "2 ",
    "3 ", "4 ", "5 ", "6 ", "7 ", "8 ",
    "9 ", ": ", "; ", "< ", "= ", "> ",
    "? ", "@ ", "A ", "B ", "C ", "D ",
    "E ", "F ", "G ", "H ", "I ", "J ",
    "K ", "L ", "M ", "N ", "O ", "P ",
    "Q ", "R ", "S ", "T ", "U ", "V ",
    "W ", "X ", "Y ", "Z ", "` ", "Combining Acute Accent ",
    "Circumflex ", "Diaeresis ", "Tilde ", "Combining Comma Above ", "a ", "b ",
    "c ", "d ", "e ", "f ", "g ", "h ",
    "i ", "j ", "k ", "l ", "m ", "n ",
    "o ", "p ", "q ", "r ", "s ", "t ",
    "u ", "v ", "w ", "x ", "y ", "z ",
    "Cedilla c ", "Dotless i ", "Reversed Question Mark ", "Reversed Exclamation Mark ", "PSX Cross ", "PSX Square ",
    "PSX Circle ", "PSX Triangle ", "Up ", "Left ", "Down ", "Right ",
    "PSX R1 ", "PSX R2 ", "PSX L1 ", "PSX L2 ",
};
}  // namespace

// Index 106 or -1 throws with "Caption index 106 is outside 0..105."; the returned reference
// points into the static array and stays valid for the whole run.
const std::string& Caption(int index) {
  if (index < 0 || index >= GlyphTable::kCount) {
    throw IndexError("Caption index " + std::to_string(index) + " is outside 0.." + std::to_string(GlyphTable::kUpperBound) + ".");
  }
  return kCaptions[static_cast<std::size_t>(index)];
}

std::string Name(int index) {
  // Works on a copy, so the stored caption keeps its blank: index 32 gives "A " and then "A".
  std::string caption = Caption(index);
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  return caption;
}

std::string Quoted(int index) { return "'" + Name(index) + "'"; }

}  // namespace tesnik::GlyphCatalogue
