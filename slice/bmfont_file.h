#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"

namespace tesnik {

// A .fnt file that cannot be read as a bitmap font; the message says why, for the user.
class BmFontError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

// One `char` line: where the glyph lies on its page and how it stands on the line, in pixels.
struct BmFontChar {
  long long id = 0;  // the Unicode character (or the charset's code when not `unicode`)
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int xOffset = 0;
  int yOffset = 0;   // from the top of the line to the glyph's top
  int xAdvance = 0;
  int page = 0;
  int channel = 15;  // the colour channels that hold the glyph; 15 is all four
  int line = 0;      // the line (or XML element's line) it came from, for messages
};

// The margin a generator leaves round every glyph inside its rectangle, in pixels: `info
// padding=up,right,down,left`. The offsets of a `char` count from the padded rectangle.
struct BmFontPadding {
  int up = 0;
  int right = 0;
  int down = 0;
  int left = 0;

  bool Any() const { return up != 0 || right != 0 || down != 0 || left != 0; }
  // "2,2,2,2": up, right, down, left, as the file writes it.
  std::string Text() const;
  friend bool operator==(const BmFontPadding&, const BmFontPadding&) = default;
};

struct BmFontPage {
  int id = 0;
  std::string file;  // as the .fnt names it, UTF-8
};

// What an AngelCode BMFont file (text or XML form) says, as far as a sheet and table need it.
struct BmFontFile {
  std::string face;
  bool unicode = true;
  std::string charset;
  int lineHeight = 0;
  int base = 0;    // from the top of the line to the writing line
  int scaleW = 0;  // the page's size in pixels
  int scaleH = 0;
  bool packed = false;
  BmFontPadding padding;
  // The padding as written when it is not four whole numbers of 0 or more; `padding` is then
  // none, and the font is read as if it had none.
  std::string unreadPadding;
  std::vector<BmFontPage> pages;
  std::vector<BmFontChar> chars;

  // The file that page `id` names. Throws BmFontError when no page has that id.
  const std::string& PageFile(int id = 0) const;
};

// Reads the text or the XML form. Throws BmFontError when the text is not a bitmap font (or is
// the binary form), lacks its `common` values or a `page` line for page 0, holds a malformed
// `char` or a line (an element) of more than 64 values; the message names the line. Lines are
// read one at a time and what the font does not keep is dropped at once, so the memory taken
// stays within a small multiple of the text's size.
BmFontFile ParseBmFontFile(std::string_view text);

// ParseBmFontFile on a file's contents; the file cannot be read, is not a regular file (a
// folder, a pipe, a device: refused before it is opened, so that nothing blocks), or is larger
// than any font description (16 MiB), is a BmFontError too.
BmFontFile ReadBmFontFile(const std::filesystem::path& path);

// Why `path` is no regular file to read, as a sentence for the user ("There is no such file.",
// "It is a folder, not a file.", a link loop, a pipe or a device...); empty when it is one.
std::string NotAFileReason(const std::filesystem::path& path);

// The picture of page `id` of the font read from `fontPath`: its file in the font's folder. A
// name that is absolute or leads out of that folder is taken as its last part in the font's
// folder, so a .fnt never points the import at another place on the disk. A name with a NUL
// byte names no file.
std::filesystem::path BmFontPagePath(const BmFontFile& font, const std::filesystem::path& fontPath,
                                     int id = 0);

}  // namespace tesnik
