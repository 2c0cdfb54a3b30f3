#pragma once

#include <filesystem>

#include "core/parameter_texts.h"
#include "operations/outcome.h"
#include "patch/table_import.h"

namespace tesnik {

// The table read back from a game program that passed its checks, with the AddPixelsLeft,
// AddPixelsRight and BaselineAbs texts of `madeWith` (those the patch was made with): Import
// table in the window, `tesnik import`, and `tesnik strings --exe`.
Outcome<ImportedTable> ImportGameTable(const std::filesystem::path& exe, const ParameterTexts& madeWith);

}  // namespace tesnik
