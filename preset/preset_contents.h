#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"

namespace tesnik {

// Where the alignment panel's two guide rulers start, in panel pixels: the Top of ruler 1
// and of ruler 2 before a preset or the middle button moves them.
inline constexpr float kRuler1StartTop = -500;
inline constexpr float kRuler2StartTop = -20;

// The magnifier's settings that a preset keeps: the AXES value (MagnifierCodz: no value until
// the AXES check is clicked or a preset sets it; a preset may give a fraction) and the index
// of the crosshair colour (MagnifierCodzColour).
struct MagnifierSettings {
  std::optional<double> axes;
  std::uint8_t colour = 0;
  friend bool operator==(const MagnifierSettings&, const MagnifierSettings&) = default;
};

// Everything a preset holds. Reading a preset fills it line by line, writing takes it whole;
// the defaults are the editor's start. A new preset setting is a member here, a line of the
// reader and of the writer, and a test.
struct PresetContents {
  std::string backgroundPath;  // the reference picture's file, empty for the built-in sheet
  ParameterTexts texts;
  float ruler1Top = kRuler1StartTop;
  float ruler2Top = kRuler2StartTop;
  MagnifierSettings magnifier;
  GlyphTable table;
  friend bool operator==(const PresetContents&, const PresetContents&) = default;
};

}  // namespace tesnik
