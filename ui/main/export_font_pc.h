#pragma once

namespace tesnik {

struct ToolContext;

// File > Export font.pc...: the reference picture as the game's font picture, through the
// export's dialog over the window; the folder last exported to is kept in the run's settings.
// The status line says where the file went. Returns whether font.pc was written.
bool ExportFontPc(const ToolContext& tools);

}  // namespace tesnik
