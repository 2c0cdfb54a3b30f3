// STUB: preset files. To be replaced.
#include "preset/preset_file.h"

namespace tesnik {
std::string EntryLine(int, const GlyphEntry&) { return {}; }
std::vector<std::string> PresetLines(const EditorState&, const GlyphTable&, float, float) { return {}; }
void WritePresetFile(const std::filesystem::path&, const std::vector<std::string>&) {}
std::vector<std::string> SplitPresetLines(std::string_view) { return {}; }
void ApplyPresetLine(std::string_view, Mod1&, PresetTarget&) {}
}  // namespace tesnik
