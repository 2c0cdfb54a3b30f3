#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"

namespace tesnik {

// A table read back from a patched tomb4.exe, with the field texts the patch wrote.
struct ImportedTable {
  GlyphTable table;
  // The seven field texts: the four the patch wrote, read back, and the three the table was
  // computed with (ImportTableFromFile: as a preset loads them).
  ParameterTexts texts;
  // One line per field whose value a preset would not keep and that was imported as a
  // preset loads it, e.g. "Resolution1 240.5 read as 240".
  std::vector<std::string> changed;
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

// The import of the command line and the window: reads only the bytes the table needs, and
// gives every field text in the form a saved preset loads back. The three texts the patch
// was made with are first read as a preset holds them, and the table is computed with those
// values; a field whose value changes on the way is listed in `changed`. Throws
// std::runtime_error with a readable reason, ConversionError for a BaselineAbs the patch
// itself would refuse.
ImportedTable ImportTableFromFile(const std::filesystem::path& path, const std::string& addPixelsLeft,
                                  const std::string& addPixelsRight, const std::string& baselineAbs);

// The warning after an import, one line each for the fields and characters that were read as
// near as possible, with CR LF between lines; empty when everything was read exactly.
std::string ImportWarningText(const ImportedTable& imported);

}  // namespace tesnik
