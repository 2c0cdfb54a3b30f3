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
#include "tests/preset/fake_preset_target.h"

namespace {

using tesnik::testing::FakePresetTarget;

// Applies lines until the first failure, as the loader does. Returns false on a failure.
bool Load(const std::vector<std::string>& lines, FakePresetTarget& target) {
  for (const std::string& line : lines) {
    try {
      tesnik::ApplyPresetLine(line, target);
    } catch (const tesnik::ConversionError&) {
      return false;
    }
  }
  return true;
}

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckSavedEditLoadsBack(FakePresetTarget& loaded) {
  std::vector<std::string> lines;
  try {
    lines = tesnik::PresetLines(loaded.State, loaded.Table, loaded.Ruler1Top, loaded.Ruler2Top);
  } catch (const tesnik::ConversionError&) {
    return;  // a position beyond 16 bits cannot be saved; the save says so
  }
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";

  FakePresetTarget reloaded;
  Require(Load(tesnik::SplitPresetLines(content), reloaded));
  for (int i = tesnik::GlyphTable::kLowerBound; i <= tesnik::GlyphTable::kUpperBound; ++i) {
    Require(reloaded.Table.At(i) == loaded.Table.At(i));
  }
  for (auto field : {tesnik::ParameterField::Resolution1, tesnik::ParameterField::Resolution2,
                     tesnik::ParameterField::BaselineAbs, tesnik::ParameterField::Spacing,
                     tesnik::ParameterField::SquashedTextFactor,
                     tesnik::ParameterField::AddPixelsRight, tesnik::ParameterField::AddPixelsLeft}) {
    Require(reloaded.State.Parameter(field) == loaded.State.Parameter(field));
  }
  Require(reloaded.Ruler1Top == loaded.Ruler1Top && reloaded.Ruler2Top == loaded.Ruler2Top);
  // The AXES value travels as 15-digit number text.
  Require(tesnik::DoubleText(reloaded.State.MagnifierCodz.value_or(0)) ==
          tesnik::DoubleText(loaded.State.MagnifierCodz.value_or(0)));
  Require(reloaded.State.MagnifierCodzColour == loaded.State.MagnifierCodzColour);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  FakePresetTarget loaded;
  Load(tesnik::SplitPresetLines(content), loaded);
  CheckSavedEditLoadsBack(loaded);
  return 0;
}
