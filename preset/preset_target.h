#pragma once

#include <cstdint>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"

namespace tesnik {

// What the preset loader changes, as the main window offers it. Each operation runs the
// window's own logic for that change and throws ConversionError when it cannot be made.
class PresetTarget {
 public:
  virtual ~PresetTarget() = default;
  // "Background": reload the picture if the file exists and can be shown, and name it as
  // the background; otherwise show the notice and show the current picture again.
  virtual void ReloadBackground(const std::string& path) = 0;
  // A parameter field's text, with its change logic.
  virtual void SetParameterText(ParameterField field, const std::string& text) = 0;
  // The Top of ruler 1 or ruler 2, in panel pixels.
  virtual void SetRulerTop(int ruler, std::int16_t top) = 0;
  // The magnifier's AXES check box (creating the window hidden when needed); values other
  // than 0, 1 and 2 throw.
  virtual void SetMagnifierAxes(std::int16_t value) = 0;
  // The magnifier's colour option of that index; indexes other than 0, 1 and 2 throw.
  virtual void SelectMagnifierColour(std::int16_t index) = 0;
  virtual EditorState& PresetState() = 0;
  virtual GlyphTable& PresetTable() = 0;
};

}  // namespace tesnik
