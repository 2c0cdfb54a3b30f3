// STUB: executable patcher. To be replaced.
#include "patch/patcher.h"

namespace tesnik {
std::filesystem::path ExecutablePath(const EditorState& state) { return std::filesystem::path(state.GameDirectory) / "tomb4.exe"; }
std::vector<PatchWrite> BuildPatch(const GlyphTable&, const EditorState&, Funct&) { return {}; }
int WritePatch(const std::filesystem::path&, const std::vector<PatchWrite>&) { return 0; }
void ModifyExe(const GlyphTable&, const EditorState&, Funct&, MessageBoxes&) {}
void PatchCommand(const GlyphTable&, const EditorState&, Funct&, MessageBoxes&) {}
}  // namespace tesnik
