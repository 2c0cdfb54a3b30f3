#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/errors.h"
#include "core/glyph_table.h"
#include "preset/preset_target.h"

namespace tesnik::testing {

// A preset target without windows: it keeps the state, the table and the ruler tops, records
// what the loader asked for, and refuses magnifier values outside 0..2 as the check box and
// the option buttons do.
class FakePresetTarget : public PresetTarget {
 public:
  EditorState State;
  GlyphTable Table;
  float Ruler1Top = -500;
  float Ruler2Top = -20;
  std::int16_t Axes = 0;
  std::int16_t Colour = 0;
  std::vector<std::string> Backgrounds;

  void ReloadBackground(const std::string& path) override { Backgrounds.push_back(path); }
  void SetParameterText(ParameterField field, const std::string& text) override {
    State.Parameter(field) = text;
  }
  void SetRulerTop(int ruler, std::int16_t top) override {
    (ruler == 1 ? Ruler1Top : Ruler2Top) = top;
  }
  void SetMagnifierAxes(std::int16_t value) override { Axes = Checked(value); }
  void SelectMagnifierColour(std::int16_t index) override { Colour = Checked(index); }
  EditorState& PresetState() override { return State; }
  GlyphTable& PresetTable() override { return Table; }

 private:
  static std::int16_t Checked(std::int16_t value) {
    if (value < 0 || value > 2) throw ConversionError("Invalid property value");
    return value;
  }
};

}  // namespace tesnik::testing
