#pragma once

#include <cstdint>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "patch/value_encoder.h"

namespace tesnik {

// What every glyph record depends on besides its own entry: the table-wide figures the two
// ranks are measured against, and the parameter texts that move or widen glyphs. Equal
// settings give equal records for equal entries.
struct GlyphRecordSettings {
  std::int16_t minBottom = 999;  // the lowest height + baseline of the table
  std::int16_t minBaseline = 999;
  double bottomStep = 0.0;  // a bottom rank's step: the spread of the bottoms / 14
  float topStep = 0.0f;     // a top rank's step: the spread of the baselines / 8
  double addRight = 0.0;
  double addLeft = 0.0;
  std::int16_t baselineMove = 0;  // BaselineAbs
  friend bool operator==(const GlyphRecordSettings&, const GlyphRecordSettings&) = default;
};

// The settings BuildPatch writes the records with. Throws ConversionError, naming the value
// that failed, as BuildPatch does for the table and BaselineAbs.
GlyphRecordSettings RecordSettings(const GlyphTable& table, const ParameterTexts& texts);

// Appends the 16 bytes BuildPatch writes for entry `index`. Throws ConversionError naming
// the character, or DivisionByZeroError when the settings leave a rank without a step.
void AppendGlyphRecord(Bytes& record, int index, const GlyphEntry& entry, const GlyphRecordSettings& settings,
                       std::vector<EncodingMessage>& messages);

}  // namespace tesnik
