/*
 * Reads a whole preset, and turns any standard exception into a Failure with the preset-load
 * headline.
 */
#include "operations/open_preset.h"

#include <exception>

#include "core/message_texts.h"
#include "preset/preset_file.h"

namespace tesnik {

Outcome<PresetContents> OpenPreset(const std::filesystem::path& path) {
  try {
    return ReadPreset(path);
  } catch (const std::exception& error) {
    return Failure{kPresetLoadError, error.what()};
  }
}

}  // namespace tesnik
