/*
 * Reads a bitmap font description (.fnt), in its text or its XML form, into a BmFontFile.
 * ReadBmFontFile reads the file whole and turns read failures into BmFontError messages.
 * ParseBmFontFile refuses the binary form, drops a UTF-8 byte order mark and picks XML when the
 * first non-blank character is '<'. FontOf hands the chosen record reader a callback that applies
 * each record (a tag, its key/value pairs and its line) to the font as it is read, then requires a
 * 'common' record, page 0 and at least one character. BmFontPagePath then places a page's picture
 * beside the font file.
 */
#include "slice/bmfont_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "core/file_read.h"
#include "core/native_files.h"
#include "core/number_text.h"
#include "core/utf8_text.h"

namespace tesnik {

namespace {
// 16 << 20 is 16 × 1,048,576 = 16,777,216 bytes; ReadWholeFileText refuses a larger file before
// reading it, and it is reported as too large.
constexpr std::size_t kLargestFile = 16u << 20;
constexpr std::string_view kNotRegular = "It is not a regular file: a pipe, a device or a socket.";
constexpr std::string_view kNotAFont =
    "This is not a bitmap font file (.fnt): it does not start with an 'info' or 'common' line "
    "or a 'font' element.";

// One line of the text form, or one element of the XML form: a tag and its values.
struct Record {
  // The first word of a text line or the element's name; values keep file order and duplicates
  // (Find takes the first), and line is 1-based for messages.
  std::string tag;
  std::vector<std::pair<std::string, std::string>> values;
  int line = 0;
};

// The most values one line or element may hold. The longest line a generator writes (`info`)
// has a dozen; a line of a million empty values is refused at its 65th, before it costs
// memory by the value.
constexpr std::size_t kMostValues = 64;

// Each record goes to the reader as soon as it is read, and only one is held at a time: the
// memory a file takes is what the font keeps of it, never a copy of every line.
using RecordReader = std::function<void(const Record&)>;

void AddValue(Record& record, std::string key, std::string value) {
  // Tested before adding, so the 64th value is stored and the 65th throws.
  if (record.values.size() == kMostValues) {
    throw BmFontError("Line " + std::to_string(record.line) + ": '" + VisibleText(record.tag) +
                      "' holds more than " + std::to_string(kMostValues) +
                      " values; no line of a bitmap font holds so many.");
  }
  record.values.emplace_back(std::move(key), std::move(value));
}

std::string At(int line) {
  return "Line " + std::to_string(line) + ": ";
}

// The six ASCII whitespace characters; a CR left before a line's LF is therefore a blank and ends
// the last value.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

// Text form: `tag key=value key="quoted value" ...`, one record a line.
void ReadTextRecords(std::string_view text, const RecordReader& read) {
  int lineNumber = 0;
  std::size_t start = 0;
  // `<=` reads a last line without an LF: for "a\n" (size 2) the first pass reads "a" and sets
  // start to 2, the second reads an empty line and skips it, and start 3 ends the loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::size_t pos = SkipBlanks(line, 0);
    // A blank line is skipped, but it still counts in lineNumber.
    if (pos == line.size()) continue;
    Record record;
    record.line = lineNumber;
    while (pos < line.size() && !IsBlank(line[pos])) record.tag += line[pos++];
    while ((pos = SkipBlanks(line, pos)) < line.size()) {
      std::string key;
      while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '=') key += line[pos++];
      std::string value;
      if (pos < line.size() && line[pos] == '=') {
        ++pos;
        // A quoted value runs to the next '"' on the same line, with no escapes, so blanks and '='
        // inside it are kept.
        if (pos < line.size() && line[pos] == '"') {
          const std::size_t close = line.find('"', pos + 1);
          if (close == std::string_view::npos) {
            throw BmFontError(At(lineNumber) + "the quoted value of '" + VisibleText(key) + "' is not closed.");
          }
          value = line.substr(pos + 1, close - pos - 1);
          pos = close + 1;
        } else {
          while (pos < line.size() && !IsBlank(line[pos])) value += line[pos++];
        }
      }
      AddValue(record, std::move(key), std::move(value));
    }
    read(record);
  }
}

// The longest name between '&' and ';' that is decoded: "#1114111" and "#x10FFFF". The ';' is
// looked for no further, so a value full of '&' is read in one pass.
constexpr std::size_t kLongestEntityName = 8;

// The five named entities and character references; anything else stays as written.
std::string DecodeEntities(std::string_view value) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  std::size_t pos = 0;
  while (pos < value.size()) {
    // Holds the ';' offset from the '&', searched over at most 10 characters ('&', 8 name
    // characters, ';'): "&#x10FFFF;" has its ';' at 9 and is decoded, a longer name is not.
    const std::size_t semicolon =  // counted from the '&'
        value[pos] == '&' ? value.substr(pos, kLongestEntityName + 2).find(';') : std::string_view::npos;
    if (semicolon == std::string_view::npos) {
      out += value[pos++];
      continue;
    }
    // For "&amp;" the offset is 4 and name is the 3 characters "amp".
    const std::string_view name = value.substr(pos + 1, semicolon - 1);
    bool decoded = false;
    for (const auto& [entity, c] : kNamed) {
      if (name == entity) {
        out += c;
        decoded = true;
      }
    }
    // '#' followed by decimal digits, or by 'x' or 'X' and hex digits; from_chars must take every
    // digit, and 0, values over 0x10FFFF or past 32 bits stay as written.
    if (!decoded && name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      std::uint32_t code = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
          code > 0 && code <= 0x10FFFF) {
        AppendUtf8(out, static_cast<char32_t>(code));
        decoded = true;
      }
    }
    if (decoded) {
      pos += semicolon + 1;
    } else {
      out += value[pos++];
    }
  }
  return out;
}

// XML form: every element with its attributes, in document order; text, comments, the
// declaration and closing tags carry nothing a font needs.
void ReadXmlRecords(std::string_view text, const RecordReader& read) {
  // lineAt counts newlines only between the last position counted and the new one, so the text is
  // counted once in all; positions are given in increasing order, or repeat the last.
  int line = 1;
  std::size_t counted = 0;
  const auto lineAt = [&](std::size_t pos) {
    line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                        text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
    counted = pos;
    return line;
  };
  const auto notClosed = [&](std::size_t pos) {
    return BmFontError(At(lineAt(pos)) + "an XML tag is not closed.");
  };
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    const std::string_view rest = text.substr(pos);
    std::string_view closing;
    // Declarations, comments, "<!" constructs and closing tags are skipped up to their closing
    // text and give no record.
    if (rest.starts_with("<?")) {
      closing = "?>";
    } else if (rest.starts_with("<!--")) {
      closing = "-->";
    } else if (rest.starts_with("<!") || rest.starts_with("</")) {
      closing = ">";
    }
    if (!closing.empty()) {
      const std::size_t end = text.find(closing, pos + 2);
      if (end == std::string_view::npos) throw notClosed(pos);
      pos = end + closing.size();
      continue;
    }
    Record record;
    record.line = lineAt(pos);
    std::size_t p = pos + 1;
    // The element name stops at a blank, '/' or '>', so "<char/>" names "char".
    while (p < text.size() && !IsBlank(text[p]) && text[p] != '/' && text[p] != '>') {
      record.tag += text[p++];
    }
    // Attributes are read until '>' or '/'; child elements are found later by the outer search and
    // become records of their own, in document order.
    for (;;) {
      p = SkipBlanks(text, p);
      // The text ends inside the tag.
      if (p >= text.size()) throw notClosed(pos);
      if (text[p] == '>' || text[p] == '/') break;
      std::string name;
      while (p < text.size() && !IsBlank(text[p]) && text[p] != '=' && text[p] != '>' &&
             text[p] != '/') {
        name += text[p++];
      }
      p = SkipBlanks(text, p);
      if (p >= text.size() || text[p] != '=') {
        throw BmFontError(At(record.line) + "the attribute '" + VisibleText(name) + "' has no value.");
      }
      p = SkipBlanks(text, p + 1);
      if (p >= text.size() || (text[p] != '"' && text[p] != '\'')) {
        throw BmFontError(At(record.line) + "the value of '" + VisibleText(name) + "' is not quoted.");
      }
      // The value ends at the quote that opened it, so the other kind of quote may stand inside;
      // entities are decoded after it is cut out.
      const std::size_t close = text.find(text[p], p + 1);
      if (close == std::string_view::npos) throw notClosed(pos);
      AddValue(record, std::move(name), DecodeEntities(text.substr(p + 1, close - p - 1)));
      p = close + 1;
    }
    // Whatever stands between a '/' and the next '>' is passed over, so "/>" and ">" both end the
    // element.
    const std::size_t end = text.find('>', p);
    if (end == std::string_view::npos) throw notClosed(pos);
    pos = end + 1;
    read(record);
  }
}

// Keys match case-sensitively, so "lineheight" does not match "lineHeight".
const std::string* Find(const Record& record, std::string_view key) {
  for (const auto& [name, value] : record.values) {
    if (name == key) return &value;
  }
  return nullptr;
}

// A leading '+' is allowed; no blanks or trailing characters: "+12" gives 12, "12px" and "+"
// throw, and a value past Number's range throws as well.
template <typename Number>
std::optional<Number> Whole(const Record& record, std::string_view key, bool required) {
  const std::string* text = Find(record, key);
  if (!text) {
    if (!required) return std::nullopt;
    throw BmFontError(At(record.line) + "'" + VisibleText(record.tag) + "' lacks its '" + std::string(key) +
                      "' value.");
  }
  Number value = 0;
  const char* first = text->data();
  const char* last = first + text->size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) {
    throw BmFontError(At(record.line) + "the value of '" + std::string(key) +
                      "' is not a whole number: \"" + VisibleText(*text) + "\".");
  }
  return value;
}

int Required(const Record& record, std::string_view key) {
  return *Whole<int>(record, key, true);
}

int Optional(const Record& record, std::string_view key, int otherwise) {
  return Whole<int>(record, key, false).value_or(otherwise);
}

BmFontChar CharOf(const Record& record) {
  BmFontChar c;
  c.line = record.line;
  // The id is read as long long, so an id beyond int's range still parses and shows in messages.
  c.id = *Whole<long long>(record, "id", true);
  c.x = Required(record, "x");
  c.y = Required(record, "y");
  c.width = Required(record, "width");
  c.height = Required(record, "height");
  c.xOffset = Required(record, "xoffset");
  c.yOffset = Required(record, "yoffset");
  c.xAdvance = Required(record, "xadvance");
  // Page 0 and channel 15 when the values are absent.
  c.page = Optional(record, "page", 0);
  c.channel = Optional(record, "chnl", 15);
  // Only width and height must not be negative; positions and offsets may be.
  if (c.width < 0 || c.height < 0) {
    throw BmFontError(At(record.line) + "the character " + std::to_string(c.id) +
                      " has a negative size.");
  }
  return c;
}

// "up,right,down,left", blanks allowed round each number; none when it is anything else.
std::optional<BmFontPadding> PaddingOf(std::string_view text) {
  // For example, "2, 3,4 ,5" gives {2,3,4,5}; "1,2,3" lacks its third comma and "1,2,3,4,5" leaves
  // "4,5" as its last field, so both give none, as does any negative side.
  int sides[4] = {};
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    // The fourth number runs to the end of the text.
    const std::size_t comma = i < 3 ? text.find(',', pos) : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view number = text.substr(pos, comma - pos);
    while (!number.empty() && IsBlank(number.front())) number.remove_prefix(1);
    while (!number.empty() && IsBlank(number.back())) number.remove_suffix(1);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), sides[i]);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || sides[i] < 0) {
      return std::nullopt;
    }
    pos = comma + 1;
  }
  return BmFontPadding{sides[0], sides[1], sides[2], sides[3]};
}

void TakeInfo(const Record& record, BmFontFile& font) {
  if (const std::string* face = Find(record, "face")) font.face = *face;
  if (const std::string* charset = Find(record, "charset")) font.charset = *charset;
  // "unicode" defaults to 1, so an 'info' without it counts as Unicode.
  font.unicode = Optional(record, "unicode", 1) != 0;
  // Both are reset by each 'info', which then sets at most one of them: a padding that does not
  // read is kept as its text and the numbers stay zero.
  font.padding = {};
  font.unreadPadding.clear();
  if (const std::string* padding = Find(record, "padding")) {
    if (const std::optional<BmFontPadding> read = PaddingOf(*padding)) {
      font.padding = *read;
    } else {
      font.unreadPadding = *padding;
    }
  }
}

// A later 'common' record replaces every value an earlier one set.
void TakeCommon(const Record& record, BmFontFile& font) {
  font.lineHeight = Required(record, "lineHeight");
  font.base = Required(record, "base");
  font.scaleW = Required(record, "scaleW");
  font.scaleH = Required(record, "scaleH");
  font.packed = Optional(record, "packed", 0) != 0;
  // Checked after all four are read, so a missing value is reported before a size of no pixels.
  if (font.scaleW <= 0 || font.scaleH <= 0) {
    throw BmFontError(At(record.line) + "the page size " + std::to_string(font.scaleW) + " x " +
                      std::to_string(font.scaleH) + " has no pixels.");
  }
}

BmFontFile FontOf(std::string_view text, bool xml) {
  BmFontFile font;
  bool first = true;
  bool haveCommon = false;
  const RecordReader take = [&](const Record& record) {
    // Only the first record is tested: in XML the first element must be "font" (the declaration
    // and comments give no record), in text the first line must be 'info' or 'common'.
    if (first && !(xml ? record.tag == "font" : record.tag == "info" || record.tag == "common")) {
      throw BmFontError(std::string(kNotAFont));
    }
    first = false;
    if (record.tag == "info") {
      TakeInfo(record, font);
    } else if (record.tag == "common") {
      TakeCommon(record, font);
      haveCommon = true;
    } else if (record.tag == "page") {
      const std::string* file = Find(record, "file");
      if (!file || file->empty()) {
        throw BmFontError(At(record.line) + "the page names no picture file.");
      }
      // The page id is required; pages sharing an id are all kept, and PageFile finds the first.
      font.pages.push_back({Required(record, "id"), *file});
    } else if (record.tag == "char") {
      font.chars.push_back(CharOf(record));
    }
  };
  if (xml) {
    ReadXmlRecords(text, take);
  } else {
    ReadTextRecords(text, take);
  }
  // No record at all, as for an empty or blank file.
  if (first) throw BmFontError(std::string(kNotAFont));
  if (!haveCommon) {
    throw BmFontError("The font file has no 'common' line, which gives the line height, the "
                      "base and the page size.");
  }
  // Page 0 must exist; other ids are optional.
  if (std::none_of(font.pages.begin(), font.pages.end(),
                   [](const BmFontPage& page) { return page.id == 0; })) {
    throw BmFontError("The font file names no page picture (no 'page' line with id 0).");
  }
  if (font.chars.empty()) throw BmFontError("The font file describes no characters.");
  return font;
}
}  // namespace

// The layout PaddingOf reads, so reading Text() back gives the same padding when no side is
// negative.
std::string BmFontPadding::Text() const {
  return std::to_string(up) + "," + std::to_string(right) + "," + std::to_string(down) + "," +
         std::to_string(left);
}

const std::string& BmFontFile::PageFile(int id) const {
  for (const BmFontPage& page : pages) {
    if (page.id == id) return page.file;
  }
  // No page carries that id.
  throw BmFontError("The font file names no page " + std::to_string(id) + ".");
}

BmFontFile ParseBmFontFile(std::string_view text) {
  // Tested before the byte order mark is dropped.
  if (text.starts_with("BMF")) {
    throw BmFontError("This is a binary bitmap font file; save it from its generator in the "
                      "text or the XML form to import it.");
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t first = SkipBlanks(text, 0);
  // An empty or all-blank text goes to the text reader, which then throws kNotAFont.
  const bool xml = first < text.size() && text[first] == '<';
  return FontOf(text, xml);
}

BmFontFile ReadBmFontFile(const std::filesystem::path& path) {
  // The file's name for messages, taken before reading so every failure can name it.
  const std::string name = VisibleText(LocalFromPath(path.filename()));
  std::string text;
  try {
    text = ReadWholeFileText(path, kLargestFile);
  } catch (const FileReadError& error) {
    switch (error.Failure()) {
      case FileReadFailure::TooLarge:
        throw BmFontError("The file " + name + " is too large to be a bitmap font file (.fnt).");
      case FileReadFailure::CannotRead:
        throw BmFontError("The font file " + name + " cannot be read.");
      case FileReadFailure::CannotOpen:
        throw BmFontError("The font file " + name + " cannot be opened: " + std::strerror(error.SystemError()) + ".");
      // Any other failure, e.g. not a regular file; NotAFileReason tells why, and the general text
      // stands in when it now finds a regular file.
      default: {
        // Swapped for a pipe or a device since it was looked at, the name alone may seem sound.
        const std::string reason = NotAFileReason(path);
        throw BmFontError("The font file " + name + " cannot be opened. " +
                          (reason.empty() ? std::string(kNotRegular) : reason));
      }
    }
  }
  return ParseBmFontFile(text);
}

// Empty when the path is a regular file. The link loop is tested first, since fs::status reports
// it as an error; a not-found path is then told apart as a link to nothing via symlink_status.
std::string NotAFileReason(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error == std::errc::too_many_symbolic_link_levels) return "Its links lead round in a loop.";
  if (status.type() == fs::file_type::not_found) {
    std::error_code linkError;
    return fs::is_symlink(fs::symlink_status(path, linkError)) ? "It is a link to a file that does not exist."
                                                               : "There is no such file.";
  }
  if (error) return "It cannot be reached: " + error.message() + ".";
  if (fs::is_directory(status)) return "It is a folder, not a file.";
  if (!fs::is_regular_file(status)) return std::string(kNotRegular);
  return {};
}

std::filesystem::path BmFontPagePath(const BmFontFile& font, const std::filesystem::path& fontPath,
                                     int id) {
  // The XML form is UTF-8, and the text form of today's generators too.
  const std::string& named = font.PageFile(id);
  // The file system would end the name at the NUL and open another file.
  if (named.find('\0') != std::string::npos) {
    // A name holding a NUL is refused.
    throw BmFontError("The page picture \"" + VisibleText(named) + "\" is not the name of a file.");
  }
  // The name's bytes are taken as UTF-8.
  std::filesystem::path page(std::u8string(named.begin(), named.end()));
  // "a/./b" and "a/../b" become "b", so any ".." that remains leads above the font's folder.
  page = page.lexically_normal();
  // A drive (C:) or a leading separator, which Windows counts as relative, leads elsewhere too.
  const bool inside = !page.has_root_path() && !page.empty() &&
                      std::none_of(page.begin(), page.end(),
                                   [](const std::filesystem::path& part) { return part == ".."; });
  // Only the last part is kept: "../pics/font_0.png" and "C:/x/font_0.png" both give "font_0.png".
  if (!inside) page = page.filename();
  // E.g. "sub/.." normalizes to "." and names no file.
  if (page.empty() || page == "." || page == "..") {
    throw BmFontError("The page picture \"" + VisibleText(named) + "\" is not the name of a file.");
  }
  // The picture is looked for in the folder of the font file.
  return fontPath.parent_path() / page;
}

}  // namespace tesnik
