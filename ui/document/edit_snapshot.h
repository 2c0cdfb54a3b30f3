#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"

namespace tesnik {

// Kinds of undo step that merge while they repeat on the same character.
enum class MergingStep : int { None = -1, Move = 1, Resize = 2, Baseline = 3 };

// The seven parameter texts, in the order of ParameterField.
using ParameterTexts = std::array<std::string, kParameterFieldCount>;

// Everything a preset load can change: the table, the parameter texts, the rulers, the
// magnifier's settings, the reference picture with the path that names it, and the preset
// file the edit belongs to. An undo of a
// whole-state step puts all of it back.
struct EditSnapshot {
  GlyphTable table;
  ParameterTexts texts;
  float ruler1Top = 0;
  float ruler2Top = 0;
  std::optional<double> magnifierCodz;
  std::uint8_t magnifierCodzColour = 0;
  QImage referencePicture;  // implicitly shared: a copy costs a reference count
  std::string backgroundPath;
  // The preset that Save writes in place: after an undone load it is the one before again, so
  // a save never writes the edit into the preset that was loaded by mistake.
  std::string lastPresetFile;
};

}  // namespace tesnik
