#pragma once

#include "cli/command_table.h"

namespace tesnik {

// tesnik import EXE PRESET [--add-pixels-left N] [--add-pixels-right N] [--baseline-abs N]
// [--force]: the table read back from an executable, saved as a preset.
CommandRun AddImportCommand(CLI::App& command);

}  // namespace tesnik
