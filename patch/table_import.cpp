#include "patch/table_import.h"

#include <bit>
#include <cmath>
#include <utility>
#include <stdexcept>

#include "core/errors.h"
#include "core/file_read.h"
#include "core/native_files.h"
#include "core/number_text.h"
#include "patch/executable_check.h"
#include "patch/patch_map.h"

namespace tesnik {

namespace {

constexpr double kPixelWidth = 0.003921568;  // as the patch moves x per left pixel
constexpr double kCanvasDivisor = kUnitsPerStored;  // the stored x and y are canvas units / 255
constexpr int kLastCanvasUnit = 255;

float SingleAt(const std::vector<std::uint8_t>& bytes, std::uint32_t offset) {
  const std::uint32_t bits = static_cast<std::uint32_t>(bytes[offset]) |
                             static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
                             static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
                             static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
  return std::bit_cast<float>(bits);
}

std::int16_t Int16At(const std::vector<std::uint8_t>& bytes, std::uint32_t offset) {
  return static_cast<std::int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// A real as a 16-bit integer, clamped into range; `exact` turns false when it had to move.
std::int16_t NearestInt16(double value, bool& exact) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
    exact = false;
    return rounded > 0 ? 32767 : -32768;
  }
  if (std::fabs(rounded - value) > 1e-6) exact = false;
  return static_cast<std::int16_t>(rounded);
}

// A canvas position from a written single: the nearest whole unit within the canvas.
int CanvasUnit(double value, const std::string& name, int index, std::vector<std::string>& inexact) {
  if (!std::isfinite(value)) {
    inexact.push_back("character " + std::to_string(index) + ": " + name + " is not a number; read as 0");
    return 0;
  }
  const double unit = std::nearbyint(value * kCanvasDivisor);
  if (unit < 0 || unit > kLastCanvasUnit) {
    const int nearest = unit < 0 ? 0 : kLastCanvasUnit;
    inexact.push_back("character " + std::to_string(index) + ": " + name + " " + DoubleText(unit) +
                      " lies outside the canvas; read as " + std::to_string(nearest));
    return nearest;
  }
  return static_cast<int>(unit);
}

}  // namespace

ImportedTable ImportTable(const std::vector<std::uint8_t>& bytes, const std::string& addPixelsLeft,
                          const std::string& addPixelsRight, const std::string& baselineAbs) {
  if (bytes.size() < kPatchedFileSize) {
    throw std::runtime_error("The file is " + GroupedNumber(bytes.size()) +
                             " bytes; a table needs at least " + GroupedNumber(kPatchedFileSize) + " bytes.");
  }
  const double addLeft = LenientParse(addPixelsLeft);
  const double addRight = LenientParse(addPixelsRight);
  const std::int16_t baselineMove = ToInt16(StrictParse(baselineAbs));

  ImportedTable imported;
  // The singles are written in both resolution modes.
  imported.texts.Resolution1 = SingleText(SingleAt(bytes, PatchMap::kResolution1));
  imported.texts.Resolution2 = SingleText(SingleAt(bytes, PatchMap::kResolution2));
  imported.texts.Spacing = SingleText(SingleAt(bytes, PatchMap::kSpacing));
  imported.texts.SquashedTextFactor = SingleText(SingleAt(bytes, PatchMap::kCompressedFactor));

  for (int index = 0; index < GlyphTable::kCount; ++index) {
    const std::uint32_t at = PatchMap::kFirstRecord + PatchMap::kRecordSize * static_cast<std::uint32_t>(index);
    const float writtenX = SingleAt(bytes, at);
    // A zero x hides whether the left edge was clamped: the patch then left the left pixels
    // out of the width. It is read as unclamped, which is exact for an edge at AL units.
    const bool ambiguous = writtenX == 0.0f && addLeft > 0;
    GlyphEntry entry;
    entry.x = CanvasUnit(writtenX + addLeft * kPixelWidth, "x", index, imported.inexact) / kCanvasDivisor;
    entry.y = CanvasUnit(SingleAt(bytes, at + 4), "y", index, imported.inexact) / kCanvasDivisor;
    if (ambiguous) {
      imported.inexact.push_back("character " + std::to_string(index) +
                                 ": x was written as 0 and may have been cut off at the left edge; read as " +
                                 DoubleText(std::nearbyint(entry.x * kCanvasDivisor)));
    }
    bool exact = true;
    entry.width = NearestInt16(Int16At(bytes, at + 8) - 1.0 - addRight - addLeft, exact);
    entry.height = NearestInt16(Int16At(bytes, at + 10) - 1.0, exact);
    entry.baseline = NearestInt16(static_cast<double>(Int16At(bytes, at + 12)) - baselineMove, exact);
    if (!exact) {
      imported.inexact.push_back("character " + std::to_string(index) +
                                 ": width, height or baseline out of range; read as near as possible");
    }
    imported.table.Set(index, entry);
  }
  return imported;
}

namespace {

// The text a preset gives back for `text`, read as `value`; lists the field when the value
// changes on the way. A text no preset could hold is kept: saving it fails with its reason.
std::string AsLoaded(ParameterField field, const std::string& text, double value, std::vector<std::string>& changed) {
  std::string loaded;
  try {
    loaded = ParameterTextAsLoaded(field, DoubleText(value));
  } catch (const ConversionError&) {
    return text;
  }
  if (StrictParse(loaded) != value) changed.push_back(ParameterName(field) + " " + VisibleText(text) + " read as " + loaded);
  return loaded;
}

// The first bytes of the file, as many as the table needs (a file of gigabytes is not read).
std::vector<std::uint8_t> ReadTableBytes(const std::filesystem::path& path) {
  try {
    return ReadFileStart(path, kPatchedFileSize);
  } catch (const FileReadError& error) {
    switch (error.Failure()) {
      case FileReadFailure::CannotOpen:
        throw std::runtime_error("Cannot open " + DisplayPath(path) + " for reading.");
      case FileReadFailure::CannotRead:
        throw std::runtime_error("Cannot read " + DisplayPath(path) + ".");
      default:
        throw std::runtime_error(DisplayPath(path) + " is not a regular file.");
    }
  }
}

}  // namespace

ImportedTable ImportTableFromFile(const std::filesystem::path& path, const std::string& addPixelsLeft,
                                  const std::string& addPixelsRight, const std::string& baselineAbs) {
  std::vector<std::string> changed;
  // Read as the patch reads them, then as a preset holds them.
  const std::string left = AsLoaded(ParameterField::AddPixelsLeft, addPixelsLeft, LenientParse(addPixelsLeft), changed);
  const std::string right =
      AsLoaded(ParameterField::AddPixelsRight, addPixelsRight, LenientParse(addPixelsRight), changed);
  const std::string move = AsLoaded(ParameterField::BaselineAbs, baselineAbs, StrictParse(baselineAbs), changed);
  ImportedTable imported = ImportTable(ReadTableBytes(path), left, right, move);
  imported.texts.AddPixelsLeft = left;
  imported.texts.AddPixelsRight = right;
  imported.texts.BaselineAbs = move;
  for (auto [field, text] : {std::pair{ParameterField::Resolution1, &imported.texts.Resolution1},
                             std::pair{ParameterField::Resolution2, &imported.texts.Resolution2},
                             std::pair{ParameterField::Spacing, &imported.texts.Spacing},
                             std::pair{ParameterField::SquashedTextFactor, &imported.texts.SquashedTextFactor}}) {
    double value = 0;
    try {
      value = StrictParse(*text);
    } catch (const ConversionError&) {
      continue;
    }
    *text = AsLoaded(field, *text, value, changed);
  }
  imported.changed = std::move(changed);
  return imported;
}

std::string ImportWarningText(const ImportedTable& imported) {
  std::string text;
  const auto add = [&](const std::string& heading, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    if (!text.empty()) text += "\r\n";
    text += heading;
    for (const std::string& line : lines) text += "\r\n" + line;
  };
  add("Some fields do not keep their value in a preset and were imported as a preset loads them:", imported.changed);
  add("Some characters could not be read back exactly and were imported as near as possible:", imported.inexact);
  return text;
}

}  // namespace tesnik
