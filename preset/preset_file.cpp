#include "preset/preset_file.h"

#include <array>
#include <stdexcept>
#include <system_error>

#include "core/ascii_case.h"
#include "core/check_box_value.h"
#include "core/file_read.h"
#include "core/native_files.h"
#include "core/number_text.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

// What a setting line holds, and so how it is written and applied.
enum class SettingKind { Background, IntegerText, RealText, Ruler, MagnifierAxes, MagnifierColour };

struct SettingKey {
  std::string_view name;  // as the writer spells it; the reader ignores case
  SettingKind kind;
  ParameterField field = ParameterField::Resolution1;  // IntegerText and RealText only
  int ruler = 0;                                       // Ruler only
};

// The 12 setting lines, in the order of the file.
constexpr std::array<SettingKey, 12> kSettingKeys{{
    {"Background", SettingKind::Background},
    {"Resolution1", SettingKind::IntegerText, ParameterField::Resolution1},
    {"Resolution2", SettingKind::IntegerText, ParameterField::Resolution2},
    {"Ruler1", SettingKind::Ruler, ParameterField::Resolution1, 1},
    {"Ruler2", SettingKind::Ruler, ParameterField::Resolution1, 2},
    {"BaselineAbs", SettingKind::IntegerText, ParameterField::BaselineAbs},
    {"Spacing", SettingKind::RealText, ParameterField::Spacing},
    {"SquashedTextFactor", SettingKind::RealText, ParameterField::SquashedTextFactor},
    {"AddPixelsRight", SettingKind::IntegerText, ParameterField::AddPixelsRight},
    {"AddPixelsLeft", SettingKind::IntegerText, ParameterField::AddPixelsLeft},
    {"MagnifierCodz", SettingKind::MagnifierAxes},
    {"MagnifierCodzColour", SettingKind::MagnifierColour},
}};

constexpr std::uint8_t kPaddedWidth = 3;

// The parser hands keys over in lower case.
const SettingKey* FindSetting(const std::string& lowerKey) {
  for (const SettingKey& setting : kSettingKeys) {
    if (setting.name.size() != lowerKey.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < lowerKey.size(); ++i) {
      same = AsciiLower(setting.name[i]) == lowerKey[i];
    }
    if (same) return &setting;
  }
  return nullptr;
}

std::string SettingValue(const SettingKey& setting, const PresetContents& contents) {
  switch (setting.kind) {
    case SettingKind::Background:
      return contents.backgroundPath;
    case SettingKind::IntegerText:
    case SettingKind::RealText:
      return contents.texts[static_cast<std::size_t>(setting.field)];
    case SettingKind::Ruler:
      return SingleText(setting.ruler == 1 ? contents.ruler1Top : contents.ruler2Top);
    case SettingKind::MagnifierAxes:
      return contents.magnifier.axes ? DoubleText(*contents.magnifier.axes) : std::string{};
    case SettingKind::MagnifierColour:
      return IntText(contents.magnifier.colour);
  }
  return {};
}

// A value is checked whole before it is stored: a failing line changes nothing.
void ApplySetting(const SettingKey& setting, const std::string& value, PresetContents& contents) {
  switch (setting.kind) {
    case SettingKind::Background:
      contents.backgroundPath = value;
      return;
    case SettingKind::IntegerText:
    case SettingKind::RealText:
      contents.texts[static_cast<std::size_t>(setting.field)] = ParameterTextAsLoaded(setting.field, value);
      return;
    case SettingKind::Ruler:
      (setting.ruler == 1 ? contents.ruler1Top : contents.ruler2Top) = ToInt16(StrictParse(value));
      return;
    case SettingKind::MagnifierAxes: {
      // The AXES check box takes the value rounded, and refuses what it cannot show; the
      // setting keeps the value as written.
      const double axes = LenientParse(value);
      RequireCheckBoxValue(ToInt16(axes));
      contents.magnifier.axes = axes;
      return;
    }
    case SettingKind::MagnifierColour: {
      const std::int16_t colour = ToInt16(LenientParse(value));
      RequireColourOption(colour);
      contents.magnifier.colour = static_cast<std::uint8_t>(colour);
      return;
    }
  }
}

std::string Padded(std::int64_t value) { return ZeroPad(IntText(value), kPaddedWidth); }

// The characters from 1-based position `start`, at most `count` of them (empty past the end).
std::string_view Mid(std::string_view text, std::size_t start, std::size_t count) {
  return start - 1 < text.size() ? text.substr(start - 1, count) : std::string_view{};
}

// The five fields of an entry value (x, y, width, height, baseline). Fields the writer made
// longer than 3 characters are found between the commas; a value with fewer than four
// commas is read at the fixed positions of 3-character fields.
std::array<std::string_view, 5> EntryFields(std::string_view value) {
  std::array<std::string_view, 5> fields;
  std::string_view rest = value;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
      return {Mid(value, 1, 3), Mid(value, 5, 3), Mid(value, 9, 3), Mid(value, 13, 3),
              Mid(value, 17, 4)};
    }
    fields[i] = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
  }
  fields[4] = rest;
  return fields;
}

// A field as a number. The writer pads a negative of one digit to 3 characters with zeros in
// front of its sign ('0-5'); such a text reads as the negative it was written from.
double FieldNumber(std::string_view field) {
  const std::size_t first = field.find_first_not_of(" \t");
  const std::size_t last = field.find_last_not_of(" \t");
  if (first != std::string_view::npos && field[first] == '0') {
    const std::string_view text = field.substr(first, last - first + 1);
    const std::size_t sign = text.find_first_not_of('0');
    if (sign != std::string_view::npos && text[sign] == '-' && sign + 1 < text.size() &&
        text.find_first_not_of("0123456789", sign + 1) == std::string_view::npos) {
      return StrictParse(text.substr(sign));
    }
  }
  return StrictParse(field);
}

void ApplyEntryLine(const std::string& key, std::string_view value, GlyphTable& table) {
  // Every key that reaches here is parsed, so a key that is no number fails the load; a
  // number of another length or out of range is ignored.
  const bool otherLength = key.size() != 3;
  const std::int16_t number = ToInt16(StrictParse(key));
  if (otherLength || number < GlyphTable::kLowerBound || number > GlyphTable::kUpperBound) return;
  GlyphEntry& entry = table.At(ToByte(StrictParse(key)));

  // Each field is stored as soon as it is read: a failing field keeps the ones before it.
  const std::array<std::string_view, 5> fields = EntryFields(value);
  entry.x = Truncate(FieldNumber(fields[0])) / kUnitsPerStored;
  entry.y = Truncate(FieldNumber(fields[1])) / kUnitsPerStored;
  entry.width = ToInt16(FieldNumber(fields[2]));
  entry.height = ToInt16(FieldNumber(fields[3]));
  entry.baseline = ToInt16(FieldNumber(fields[4]));
}

}  // namespace

std::string EntryLine(int index, const GlyphEntry& entry) {
  return Padded(index) + "=" + Padded(ToInt16(entry.x * kUnitsPerStored)) + "," +
         Padded(ToInt16(entry.y * kUnitsPerStored)) + "," + Padded(entry.width) + "," +
         Padded(entry.height) + "," + IntText(entry.baseline);
}

std::vector<std::string> PresetLines(const PresetContents& contents) {
  std::vector<std::string> lines;
  lines.reserve(kSettingKeys.size() + GlyphTable::kCount);
  for (const SettingKey& setting : kSettingKeys) {
    lines.push_back(std::string(setting.name) + "=" + SettingValue(setting, contents));
  }
  for (int index = GlyphTable::kLowerBound; index <= GlyphTable::kUpperBound; ++index) {
    lines.push_back(EntryLine(index, contents.table.At(index)));
  }
  return lines;
}

void WritePresetFile(const fs::path& path, const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) {
    content += line;
    content += "\r\n";
  }

  WriteFileSafely(path, content);
}

std::string ReadPresetFile(const fs::path& path) {
  try {
    return ReadWholeFileText(path, kMaxPresetBytes);
  } catch (const FileReadError& error) {
    // A file the user should not have named is refused with the reason shown; the system's
    // failures keep the line they always had.
    switch (error.Failure()) {
      case FileReadFailure::NotRegular:
        throw PresetFileRefused("It is not a regular file: " + DisplayPath(path));
      case FileReadFailure::TooLarge:
        throw PresetFileRefused("The file is larger than 16 MB: " + DisplayPath(path));
      case FileReadFailure::CannotRead:
        throw std::runtime_error(FileErrorText("Cannot read", path, error.SystemError()));
      default:
        throw std::runtime_error(FileErrorText("Cannot open", path, error.SystemError()));
    }
  }
}

bool StartsWithPresetLine(const fs::path& path) {
  constexpr std::size_t kFirstLineBytes = 4096;
  std::vector<std::uint8_t> start;
  try {
    start = ReadFileStart(path, kFirstLineBytes);
  } catch (const FileReadError&) {
    return false;
  }
  const std::vector<std::string> lines =
      SplitPresetLines(std::string_view(reinterpret_cast<const char*>(start.data()), start.size()));
  if (lines.empty()) return false;
  const KeyValue line = ParseKeyValue(lines.front());
  const bool entry = line.key.size() == 3 && line.key.find_first_not_of("0123456789") == std::string::npos;
  return entry || FindSetting(line.key) != nullptr;
}

std::vector<std::string> SplitPresetLines(std::string_view content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = content.find_first_of("\r\n"); end != std::string_view::npos;
       end = content.find_first_of("\r\n", start)) {
    lines.emplace_back(content.substr(start, end - start));
    start = end + 1;
    if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
  }
  if (start < content.size()) lines.emplace_back(content.substr(start));
  return lines;
}

PresetLineKind ApplyPresetLine(std::string_view line, PresetContents& contents) {
  const auto [key, value] = ParseKeyValue(line);
  if (const SettingKey* setting = FindSetting(key)) {
    ApplySetting(*setting, value, contents);
    return setting->kind == SettingKind::Background ? PresetLineKind::Background : PresetLineKind::Setting;
  }
  ApplyEntryLine(key, value, contents.table);
  return PresetLineKind::Entry;
}

void ApplyPresetLines(const std::vector<std::string>& lines, PresetContents& contents) {
  for (const std::string& line : lines) ApplyPresetLine(line, contents);
}

PresetContents ReadPreset(const fs::path& path) {
  PresetContents contents;
  ApplyPresetLines(SplitPresetLines(ReadPresetFile(path)), contents);
  return contents;
}

}  // namespace tesnik
