/*
 * Serves as the preset loader's target without windows. The background path and the parameter
 * texts go into the EditorState, and ruler positions are ignored. Magnifier values are only
 * range-checked, throwing OverflowError outside 0..2. LoadPlainPreset reads the file, splits it
 * into lines and applies each line through this target.
 */
#include "cli/plain_preset_target.h"

#include "core/errors.h"
#include "core/number_text.h"
#include "preset/preset_file.h"

namespace tesnik {

void PlainPresetTarget::ReloadBackground(const std::string& path) { state_.BackgroundPath = path; }

void PlainPresetTarget::SetParameterText(ParameterField field, const std::string& text) {
  state_.Parameter(field) = text;
}

void PlainPresetTarget::SetRulerTop(int, std::int16_t) {}

// The same values the magnifier's check box (0, 1, 2) and its three colour options accept.
void PlainPresetTarget::SetMagnifierAxes(std::int16_t value) {
  if (value < 0 || value > 2) throw OverflowError("Invalid check box value " + IntText(value));
}

void PlainPresetTarget::SelectMagnifierColour(std::int16_t index) {
  if (index < 0 || index > 2) throw OverflowError("Invalid colour option " + IntText(index));
}

void LoadPlainPreset(const std::filesystem::path& path, EditorState& state, GlyphTable& table) {
  PlainPresetTarget target(state, table);
  for (const std::string& line : SplitPresetLines(ReadPresetFile(path))) ApplyPresetLine(line, target);
}

}  // namespace tesnik
