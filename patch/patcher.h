#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "core/message_boxes.h"
#include "patch/value_encoder.h"

namespace tesnik {

// One write of the patch map: bytes at a file offset.
struct PatchWrite {
  std::uint32_t offset = 0;
  Bytes bytes;
  friend bool operator==(const PatchWrite&, const PatchWrite&) = default;
};

// GameDirectory joined with "tomb4.exe".
std::filesystem::path ExecutablePath(const EditorState& state);

// Every write of the patch, in the order of the patch map, computed without touching the
// file. Throws ConversionError (division by zero, overflow, a rejected strict parse).
std::vector<PatchWrite> BuildPatch(const GlyphTable& table, const EditorState& state, ValueEncoder& encoder);

// Writes the patch into an existing file without truncating it; adjacent writes are
// coalesced. Returns the number of write calls made. Throws std::runtime_error when the
// file cannot be opened or a write fails.
int WritePatch(const std::filesystem::path& path, const std::vector<PatchWrite>& writes);

// Computes the whole patch first and writes it only when every byte is known; any failure
// shows "Patching error" and, unless the write itself failed, leaves the file unchanged.
void ModifyExe(const GlyphTable& table, const EditorState& state, ValueEncoder& encoder,
               MessageBoxes& messages);

// The Patch button: existence check, confirmation, then ModifyExe.
void PatchCommand(const GlyphTable& table, const EditorState& state, ValueEncoder& encoder,
                  MessageBoxes& messages);

}  // namespace tesnik
