#include "ui/main/preset_load.h"

#include <utility>

#include "core/file_probe.h"
#include "preset/preset_file.h"
#include "ui/check_box_value.h"
#include "ui/magnifier/magnifier_controls.h"
#include "ui/main/main_window_controls.h"
#include "ui/platform.h"

namespace tesnik {

namespace {

constexpr const char* kBackgroundNotice = " Can't reload BMP! Using current. ";
constexpr std::int16_t kBackgroundNoticeTicks = 120;

}  // namespace

PresetLoad::PresetLoad(Platform& platform, EditSnapshot start, const EditorState& state)
    : platform_(platform), edit_(std::move(start)), state_(state) {}

void PresetLoad::Read(const std::string& path) {
  for (const std::string& line : SplitPresetLines(ReadPresetFile(path))) ApplyPresetLine(line, *this);
}

EditSnapshot PresetLoad::Result() const {
  EditSnapshot result = edit_;
  result.magnifierCodz = state_.MagnifierCodz;
  result.magnifierCodzColour = state_.MagnifierCodzColour;
  return result;
}

void PresetLoad::ReloadBackground(const std::string& path) {
  // A picture that is missing or cannot be shown keeps the current one and its path, and the
  // rest of the preset still loads. The path always names the picture on screen.
  const LoadedPicture loaded = FileExists(path) ? platform_.LoadPicture(path)
                                                : LoadedPicture{{}, PictureProblem::NotValid};
  if (!loaded.Loaded()) {
    notice = kBackgroundNotice;
    noticeTicks = kBackgroundNoticeTicks;
    return;
  }
  edit_.referencePicture = loaded.picture;
  edit_.backgroundPath = path;
  if (loaded.incomplete) {
    notice = kIncompletePictureNotice;
    noticeTicks = kNoticeTicks;
  }
}

void PresetLoad::SetParameterText(ParameterField field, const std::string& text) {
  edit_.texts[static_cast<std::size_t>(field)] = text;
}

void PresetLoad::SetRulerTop(int ruler, std::int16_t top) {
  if (ruler == 1) edit_.ruler1Top = top;
  if (ruler == 2) edit_.ruler2Top = top;
}

void PresetLoad::SetMagnifierAxes(std::int16_t value) {
  // The check box refuses the value before anything changes.
  RequireCheckBoxValue(value);
  state_.MagnifierCodz = value;
}

void PresetLoad::SelectMagnifierColour(std::int16_t index) {
  RequireColourOption(index);
  state_.MagnifierCodzColour = static_cast<std::uint8_t>(index);
}

}  // namespace tesnik
