// Feeds arbitrary bytes to the preset loader, line by line as Load preset does, then saves
// what was loaded and loads it again: that must succeed and give back the same edit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"
#include "preset/preset_file.h"

namespace {

using tesnik::PresetContents;

// Applies lines until the first failure, as the loader does. Returns false on a failure.
bool Load(const std::vector<std::string>& lines, PresetContents& contents) {
  for (const std::string& line : lines) {
    try {
      tesnik::ApplyPresetLine(line, contents);
    } catch (const tesnik::ConversionError&) {
      return false;
    }
  }
  return true;
}

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckSavedEditLoadsBack(PresetContents& loaded) {
  std::vector<std::string> lines;
  try {
    lines = tesnik::PresetLines(loaded);
  } catch (const tesnik::ConversionError&) {
    return;  // a position beyond 16 bits cannot be saved; the save says so
  }
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";

  PresetContents reloaded;
  Require(Load(tesnik::SplitPresetLines(content), reloaded));
  Require(reloaded.table == loaded.table);
  Require(reloaded.texts == loaded.texts);
  Require(reloaded.ruler1Top == loaded.ruler1Top && reloaded.ruler2Top == loaded.ruler2Top);
  // The AXES value travels as 15-digit number text.
  Require(tesnik::DoubleText(reloaded.magnifier.axes.value_or(0)) ==
          tesnik::DoubleText(loaded.magnifier.axes.value_or(0)));
  Require(reloaded.magnifier.colour == loaded.magnifier.colour);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  PresetContents loaded;
  Load(tesnik::SplitPresetLines(content), loaded);
  CheckSavedEditLoadsBack(loaded);
  return 0;
}
