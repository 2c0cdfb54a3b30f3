#pragma once

#include <filesystem>
#include <string>

namespace tesnik {

// What a writing command writes: a preset, the game's font.pc, or a PNG picture.
enum class OutputKind { Preset, FontPage, Png };

// Why a command must not write `output`, or empty when it may. Never over anything that is
// not a regular file, nor over the game's program or its backup (for a preset: the program
// `source` it reads, and that program's backup); over an existing file of another kind only
// when forced, and the refusal then says so.
std::string OutputRefusal(const std::filesystem::path& output, OutputKind kind, bool force,
                          const std::filesystem::path& source = {});

}  // namespace tesnik
