#pragma once

#include <cstdint>
#include <string>

#include "core/editor_state.h"
#include "preset/preset_target.h"
#include "ui/document/edit_snapshot.h"

namespace tesnik {

class Platform;

// A preset read into a copy of the edit, so that the load becomes one step of the edit
// document that applies it. Each line takes effect on the copy as it is read.
class PresetLoad : private PresetTarget {
 public:
  PresetLoad(Platform& platform, EditSnapshot start, const EditorState& state);

  // Reads every line of the preset; a failing line throws and keeps what the lines before it did.
  void Read(const std::string& path);
  // The edit with what was read.
  EditSnapshot Result() const;

  // The notice a background line leaves: its picture cannot be shown, or only in part.
  std::string notice;
  std::int16_t noticeTicks = 0;

 private:
  void ReloadBackground(const std::string& path) override;
  void SetParameterText(ParameterField field, const std::string& text) override;
  void SetRulerTop(int ruler, std::int16_t top) override;
  void SetMagnifierAxes(std::int16_t value) override;
  void SelectMagnifierColour(std::int16_t index) override;
  EditorState& PresetState() override { return state_; }
  GlyphTable& PresetTable() override { return edit_.table; }

  Platform& platform_;
  EditSnapshot edit_;
  EditorState state_;  // where the loader writes the magnifier's values
};

}  // namespace tesnik
