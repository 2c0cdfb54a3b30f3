#include "game/language_file.h"

#include <stdexcept>

#include "core/number_text.h"
#include "core/file_read.h"

namespace tesnik {

namespace {

// LoadGameflow XORs every byte of a string but its terminator with this.
constexpr std::uint8_t kStringKey = 0xA5;

// The file is read on x86 by copying it over unsigned shorts (LoadGameflow): little-endian.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void PutWord(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The string data decoded, every byte of it.
std::string Decoded(std::span<const std::uint8_t> encoded) {
  std::string bytes(encoded.size(), '\0');
  for (std::size_t at = 0; at < encoded.size(); ++at) bytes[at] = static_cast<char>(encoded[at] ^ kStringKey);
  return bytes;
}

// A string as PrintString reads it: up to the first zero.
std::string_view UpToZero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

LanguageFile ReadLanguageFile(std::span<const std::uint8_t> bytes) {
  LanguageFile file;
  const auto refuse = [&](std::string reason) {
    if (file.failure.empty()) file.failure = std::move(reason);
  };
  if (bytes.size() < kLanguageHeaderBytes) {
    refuse("The file holds " + Plural(bytes.size(), "byte", "bytes") + ", fewer than the " +
           std::to_string(kLanguageHeaderBytes) + " of its header.");
    return file;
  }
  // STRINGHEADER, as LoadGameflow copies it from the file's start.
  LanguageFileHeader& header = file.header;
  header.strings = Word(bytes, 0);
  header.psxStrings = Word(bytes, 2);
  header.pcStrings = Word(bytes, 4);
  header.stringWadLength = Word(bytes, 6);
  header.psxStringWadLength = Word(bytes, 8);
  header.pcStringWadLength = Word(bytes, 10);

  // LoadGameflow: the offsets of all three groups of strings follow the header, and the
  // string data follows them; an offset counts from the start of the string data.
  const auto count = static_cast<std::size_t>(header.StringCount());
  const std::size_t tableEnd = kLanguageHeaderBytes + 2 * count;
  const auto dataLength = static_cast<std::size_t>(header.DataLength());
  if (bytes.size() < tableEnd) {
    file.unreadable = static_cast<int>(count);
    refuse("The header counts " + Plural(count, "string", "strings") + ", but the file ends inside their offsets (" +
           Plural((bytes.size() - kLanguageHeaderBytes) / 2, "offset", "offsets") + " in it).");
    return file;
  }
  const std::size_t held = std::min(dataLength, bytes.size() - tableEnd);
  if (held < dataLength) {
    refuse("The header counts " + Plural(dataLength, "byte", "bytes") + " of string data, but the file holds only " +
           std::to_string(held) + " after the offsets.");
  }
  const std::span<const std::uint8_t> data = bytes.subspan(tableEnd, held);
  auto decoded = std::make_shared<const std::string>(Decoded(data));
  file.data = decoded;
  const std::string_view text(*decoded);

  file.strings.reserve(count);
  for (std::size_t string = 0; string < count; ++string) {
    const std::size_t start = Word(bytes, kLanguageHeaderBytes + 2 * string);
    const auto name = [string] { return "String " + std::to_string(string); };
    if (start >= dataLength) {
      refuse(name() + " starts at byte " + std::to_string(start) + " of the string data, which holds " +
             Plural(dataLength, "byte.", "bytes."));
      ++file.unreadable;
      continue;
    }
    if (start >= held) {
      ++file.unreadable;  // the data ends early: said once above
      continue;
    }
    // LoadGameflow: a string's length is the distance to the next string's start, less its
    // terminator. The game leaves the last string as it is in the file (its loop stops
    // before it); it is read here as its writer meant it, up to the end of the string data.
    const std::size_t next =
        string + 1 == count ? dataLength : Word(bytes, kLanguageHeaderBytes + 2 * (string + 1));
    if (next <= start) {
      refuse(name() + " ends before it starts: it starts at byte " + std::to_string(start) + " of the string data and " +
             "the next string at byte " + std::to_string(next) + ".");
      ++file.unreadable;
      continue;
    }
    if (next > held) {
      if (next > dataLength) {
        refuse(name() + " runs to byte " + std::to_string(next) + " of the string data, which holds " +
               Plural(dataLength, "byte.", "bytes."));
      }
      ++file.unreadable;
      continue;
    }
    if (data[next - 1] != 0) {
      // The game decodes it all the same and reads on into the next string.
      refuse(name() + " has no terminator: its last byte is " + std::to_string(data[next - 1]) + ", not 0.");
    }
    file.strings.push_back({static_cast<int>(string), UpToZero(text.substr(start, next - 1 - start))});
  }
  if (!file.failure.empty() && file.unreadable > 0) {
    file.failure += " " + Plural(static_cast<std::size_t>(file.unreadable), "string", "strings") + " of " +
                    std::to_string(count) + " could not be read.";
  }
  return file;
}

std::vector<std::string> CheckedStrings(const LanguageFile& file) {
  std::vector<std::string> strings;
  strings.reserve(file.strings.size());
  for (const LanguageString& string : file.strings) strings.emplace_back(string.bytes.substr(0, kLongestCheckedString));
  return strings;
}

std::string CutNote(const LanguageString& string) {
  if (string.bytes.size() <= kLongestCheckedString) return {};
  return "longer than the " + GroupedNumber(kLongestCheckedString) + " bytes checked: " +
         GroupedNumber(string.bytes.size()) + " bytes";
}

LanguageFile ReadLanguageFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadFileStart(path, kLargestLanguageFile);
  return ReadLanguageFile(std::span<const std::uint8_t>(bytes));
}

std::vector<std::uint8_t> WriteLanguageFile(const std::vector<std::string>& strings) {
  std::size_t dataLength = 0;
  for (const std::string& string : strings) dataLength += string.size() + 1;
  if (strings.size() > 0xFFFF || dataLength > 0xFFFF) {
    throw std::length_error("The strings do not fit a language file's 16-bit counts.");
  }
  std::vector<std::uint8_t> out;
  out.reserve(kLanguageHeaderBytes + 2 * strings.size() + dataLength);
  for (const std::size_t value : {strings.size(), std::size_t{0}, std::size_t{0}, dataLength, std::size_t{0},
                                  std::size_t{0}}) {
    PutWord(out, value);
  }
  std::size_t offset = 0;
  for (const std::string& string : strings) {
    PutWord(out, offset);
    offset += string.size() + 1;
  }
  for (const std::string& string : strings) {
    for (const char byte : string) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(byte) ^ kStringKey));
    out.push_back(0);
  }
  return out;
}

}  // namespace tesnik
