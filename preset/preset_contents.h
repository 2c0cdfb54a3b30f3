#pragma once

#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"

namespace tesnik {

// Where the alignment panel's two guide rulers start, in panel pixels: the Top of ruler 1
// and of ruler 2 before a preset or the middle button moves them.
inline constexpr float kRuler1StartTop = -500;
inline constexpr float kRuler2StartTop = -20;

// Everything a preset holds. Reading a preset fills it line by line, writing takes it whole;
// the defaults are the editor's start. A new preset setting is a member here, a line of the
// reader and of the writer, and a test.
struct PresetContents {
  std::string backgroundPath;  // the reference picture's file, empty for the built-in sheet
  ParameterTexts texts = EditorState{}.Texts();
  float ruler1Top = kRuler1StartTop;
  float ruler2Top = kRuler2StartTop;
  MagnifierSettings magnifier;
  GlyphTable table;
  friend bool operator==(const PresetContents&, const PresetContents&) = default;
};

}  // namespace tesnik
