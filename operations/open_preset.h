#pragma once

#include <filesystem>

#include "operations/outcome.h"
#include "preset/preset_contents.h"

namespace tesnik {

// A preset read whole from its file (without loading the picture its Background names): what
// Patch and the string checks of the command line work with.
Outcome<PresetContents> OpenPreset(const std::filesystem::path& path);

}  // namespace tesnik
