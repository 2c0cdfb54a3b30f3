#pragma once

#include "cli/command_table.h"

namespace tesnik {

// tesnik patch PRESET [--exe PATH] [--dry-run] [--no-backup] [--force]: the Patch button
// without the window.
CommandRun AddPatchCommand(CLI::App& command);

}  // namespace tesnik
