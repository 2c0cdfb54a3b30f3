#include "patch/glyph_record.h"

#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "patch/explained.h"

namespace tesnik {

namespace {

// The decimal constant that moves x by one pixel per added left pixel (close to 1/255).
constexpr double kPixelWidth = 0.003921568;

std::string CharacterName(int index) { return "character " + std::to_string(index); }

// The table-wide figures of the settings: the lowest bottom and baseline and the two steps.
void ComputeStatistics(const GlyphTable& table, GlyphRecordSettings& stats) {
  std::int16_t maxBottom = -999;
  std::int16_t maxBaseline = -999;
  int index = 0;
  for (const GlyphEntry& entry : table) {
    const std::int16_t bottom =
        Explained([&] { return CharacterName(index) + " height + baseline"; },
                  [&] { return Add16(entry.height, entry.baseline); });
    ++index;
    if (bottom > maxBottom) maxBottom = bottom;
    if (bottom < stats.minBottom) stats.minBottom = bottom;
    if (entry.baseline > maxBaseline) maxBaseline = entry.baseline;
    if (entry.baseline < stats.minBaseline) stats.minBaseline = entry.baseline;
  }
  stats.bottomStep = Sub16(maxBottom, stats.minBottom) / 14.0;
  stats.topStep = ToSingle(Sub16(maxBaseline, stats.minBaseline) / 8.0);
}

void AppendInt16(Bytes& bytes, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
}

// Appends a single's four little-endian bytes, the bytes SingleBytes gives, without a
// buffer of its own; keeps its messages and returns whether it clamped.
bool AppendSingle(Bytes& bytes, Encoded<std::int32_t>&& bits, std::vector<EncodingMessage>& messages) {
  const auto pattern = static_cast<std::uint32_t>(bits.value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(pattern >> shift));
  for (EncodingMessage& message : bits.messages) messages.push_back(std::move(message));
  return bits.negativeClamped;
}

// Appends the 16 bytes of one entry, field by field in record order, so that a failure stops
// at the same field as it always has.
void AppendRecordFields(Bytes& record, const GlyphEntry& entry, const GlyphRecordSettings& settings,
                        std::vector<EncodingMessage>& messages) {
  // Pixels added on the left cannot widen a glyph whose left edge was clamped to zero.
  const bool xClamped = AppendSingle(record, SingleBits(RoundTo(entry.x - settings.addLeft * kPixelWidth, 6)), messages);
  AppendSingle(record, SingleBits(RoundTo(entry.y, 6)), messages);
  const double width = Add16(entry.width, 1) + settings.addRight + (xClamped ? 0.0 : settings.addLeft);
  AppendInt16(record, ToInt16(width));
  AppendInt16(record, Add16(entry.height, 1));
  AppendInt16(record, Add16(entry.baseline, settings.baselineMove));
  const std::int16_t aboveLowest = Sub16(entry.baseline, settings.minBaseline);
  if (settings.topStep == 0) {
    throw DivisionByZeroError("all characters have the same baseline: cut and align characters first");
  }
  const double topRank = Divide(aboveLowest, settings.topStep);
  record.push_back(SignedByte(ToInt16(topRank)));
  const std::int16_t bottom = Add16(entry.height, entry.baseline);
  const std::int16_t aboveLowestBottom = Sub16(bottom, settings.minBottom);
  if (settings.bottomStep == 0) {
    throw DivisionByZeroError(
        "all characters end at the same height: cut and align characters first");
  }
  const double bottomRank = Divide(aboveLowestBottom, settings.bottomStep);
  record.push_back(SignedByte(ToInt16(bottomRank)));
}

}  // namespace

GlyphRecordSettings RecordSettings(const GlyphTable& table, const ParameterTexts& texts) {
  GlyphRecordSettings settings;
  Explained([] { return std::string("table"); }, [&] { ComputeStatistics(table, settings); });
  settings.baselineMove = Explained([&] { return "BaselineAbs '" + texts.BaselineAbs + "'"; },
                                    [&] { return ToInt16(StrictParse(texts.BaselineAbs)); });
  settings.addRight = LenientParse(texts.AddPixelsRight);
  settings.addLeft = LenientParse(texts.AddPixelsLeft);
  return settings;
}

void AppendGlyphRecord(Bytes& record, int index, const GlyphEntry& entry, const GlyphRecordSettings& settings,
                       std::vector<EncodingMessage>& messages) {
  try {
    AppendRecordFields(record, entry, settings, messages);
  } catch (const DivisionByZeroError&) {
    throw;  // the whole table's fault, told as such
  } catch (const ConversionError& error) {
    throw ConversionError(CharacterName(index) + ": " + error.what());
  }
}

}  // namespace tesnik
