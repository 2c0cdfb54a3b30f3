#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "preset/preset_target.h"

namespace tesnik {

// The preset loader's target without windows: the fields and the table are taken, the
// picture is neither needed nor loaded, and the window settings are only checked.
class PlainPresetTarget : public PresetTarget {
 public:
  PlainPresetTarget(EditorState& state, GlyphTable& table) : state_(state), table_(table) {}

  void ReloadBackground(const std::string& path) override;
  void SetParameterText(ParameterField field, const std::string& text) override;
  void SetRulerTop(int ruler, std::int16_t top) override;
  void SetMagnifierAxes(std::int16_t value) override;
  void SelectMagnifierColour(std::int16_t index) override;
  EditorState& PresetState() override { return state_; }
  GlyphTable& PresetTable() override { return table_; }

 private:
  EditorState& state_;
  GlyphTable& table_;
};

// Loads a preset's fields and table, without its picture. Throws with the loader's reason.
void LoadPlainPreset(const std::filesystem::path& path, EditorState& state, GlyphTable& table);

}  // namespace tesnik
