#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/glyph_table.h"

namespace tesnik {

// A table read back from a patched tomb4.exe, with the field texts the patch wrote.
struct ImportedTable {
  GlyphTable table;
  std::string resolution1;
  std::string resolution2;
  std::string spacing;
  std::string squashedTextFactor;
  // One line per entry that could not be inverted exactly and was imported as near as
  // possible, e.g. "character 7: x was written as 0 ...".
  std::vector<std::string> inexact;
};

// Inverts what the patch writes, given the whole file's bytes and the AddPixelsLeft,
// AddPixelsRight and BaselineAbs texts the patch was made with (read as the patch reads
// them). The bytes must reach the end of the last glyph record; throws std::runtime_error
// otherwise, and ConversionError for a BaselineAbs the patch itself would refuse.
ImportedTable ImportTable(const std::vector<std::uint8_t>& bytes, const std::string& addPixelsLeft,
                          const std::string& addPixelsRight, const std::string& baselineAbs);

// Reads the file and imports from it. Throws std::runtime_error with a readable reason.
ImportedTable ImportTableFromFile(const std::filesystem::path& path, const std::string& addPixelsLeft,
                                  const std::string& addPixelsRight, const std::string& baselineAbs);

// The imported table and fields laid over an editor state and table.
void ApplyImportedFields(const ImportedTable& imported, EditorState& state);

}  // namespace tesnik
