#pragma once

#include <filesystem>
#include <optional>

namespace tesnik {

// The game's program in a folder: tomb4.exe, else a regular file of that name in another
// case (TOMB4.EXE as a Windows copy often names it), named as the file spells it. None when
// the folder holds neither.
std::optional<std::filesystem::path> GameExecutableIn(const std::filesystem::path& folder);

}  // namespace tesnik
