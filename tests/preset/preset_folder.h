#pragma once

#include "tests/temp_folder.h"

namespace tesnik::testing {

using PresetFolder = TempFolder;

}  // namespace tesnik::testing
