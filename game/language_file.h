#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesnik {

// The six counts at the start of a language file (ENGLISH.DAT and the like), in file order.
struct LanguageFileHeader {
  std::uint16_t strings = 0;
  std::uint16_t psxStrings = 0;
  std::uint16_t pcStrings = 0;
  std::uint16_t stringWadLength = 0;
  std::uint16_t psxStringWadLength = 0;
  std::uint16_t pcStringWadLength = 0;

  // The strings the offsets table holds and the bytes of string data after it.
  int StringCount() const { return strings + psxStrings + pcStrings; }
  int DataLength() const { return stringWadLength + psxStringWadLength + pcStringWadLength; }
  friend bool operator==(const LanguageFileHeader&, const LanguageFileHeader&) = default;
};

inline constexpr std::size_t kLanguageHeaderBytes = 12;
// The largest file whose header and offsets can describe: six 16-bit counts, three 16-bit
// sums of strings and three of bytes.
inline constexpr std::size_t kLargestLanguageFile = kLanguageHeaderBytes + 3 * 65535 * 2 + 3 * 65535;

// One string of the file, decoded: the game's bytes as PrintString reads them, without the
// terminator. The bytes are a view into the file's decoded string data, which its
// LanguageFile keeps: strings whose offsets overlap share their bytes instead of copying them.
struct LanguageString {
  int number = 0;  // its place in the offsets table, from 0
  std::string_view bytes;
  friend bool operator==(const LanguageString& a, const LanguageString& b) {
    return a.number == b.number && a.bytes == b.bytes;
  }
};

// A string is checked and shown up to this many bytes, a bound of this program's own: a file
// whose offsets make every string a long run of the same bytes must not take memory or output
// by the string's length. A longer string is reported with its length (CutNote).
inline constexpr std::size_t kLongestCheckedString = 256;

// A language file as far as it is sound.
struct LanguageFile {
  LanguageFileHeader header;
  // The string data decoded, once: every string's bytes point into it.
  std::shared_ptr<const std::string> data;
  // The strings that could be read, in the order of their numbers; a string the file does
  // not hold soundly is left out.
  std::vector<LanguageString> strings;
  // Empty when the whole file is sound; otherwise why it is refused (the first fault, and
  // how many strings could not be read), e.g. "string 7 starts at byte 900 of the string
  // data, which holds only 850 bytes".
  std::string failure;
  int unreadable = 0;  // strings left out

  bool Sound() const { return failure.empty(); }
};

// The bytes of each string as they are checked and shown: up to kLongestCheckedString.
std::vector<std::string> CheckedStrings(const LanguageFile& file);
// For a string longer than kLongestCheckedString, the line that says so, e.g. "longer than
// the 256 bytes checked: 64,999 bytes"; empty for the others.
std::string CutNote(const LanguageString& string);

// Reads the bytes of a language file: the header, the offsets table of StringCount() 16-bit
// offsets and the string data, each string XOR 0xA5 up to its terminator. Bytes after the
// string data are left alone, as the game leaves them.
LanguageFile ReadLanguageFile(std::span<const std::uint8_t> bytes);

// Reads a language file from disk: no more than kLargestLanguageFile bytes of it are read,
// whatever its size. Throws std::runtime_error with a readable reason when the file cannot
// be opened or read; a file it can read but not use comes back with its failure.
LanguageFile ReadLanguageFile(const std::filesystem::path& path);

// The bytes of a language file holding `strings` (each without a terminator, none holding a
// zero byte), all counted as the game's common strings: the writer of test fixtures and of
// the game's own format. Throws std::length_error when they do not fit 16-bit counts.
std::vector<std::uint8_t> WriteLanguageFile(const std::vector<std::string>& strings);

}  // namespace tesnik
