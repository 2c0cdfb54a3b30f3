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
// file. The encodings' messages are added to `messages` in the order they arise, also those
// before a failure. Throws ConversionError (division by zero, overflow, a rejected strict
// parse).
std::vector<PatchWrite> BuildPatch(const GlyphTable& table, const EditorState& state,
                                   std::vector<EncodingMessage>& messages);

// Writes the patch into an existing file without truncating it; adjacent writes are
// coalesced. Returns the number of write calls made. Throws std::runtime_error when the
// file cannot be opened or a write fails.
int WritePatch(const std::filesystem::path& path, const std::vector<PatchWrite>& writes);

// The Patch button and what it keeps for the run: the encodings' messages are shown as
// boxes (OK only, no icon, the program's title), a hexadecimal failure only the first time.
class PatchCommand {
 public:
  explicit PatchCommand(MessageBoxes& messages);

  // Existence check, confirmation, then ModifyExe.
  void Run(const GlyphTable& table, const EditorState& state);
  // Computes the whole patch first and writes it only when every byte is known; any failure
  // shows "Patching error" and, unless the write itself failed, leaves the file unchanged.
  void ModifyExe(const GlyphTable& table, const EditorState& state);

  // Shows the encodings' messages in order; a hexadecimal failure only once in the run.
  void Report(const std::vector<EncodingMessage>& encodingMessages);
  bool HexErrorShown() const { return hexErrorShown_; }

 private:
  void ShowPatchingError();

  MessageBoxes& messages_;
  bool hexErrorShown_ = false;
};

}  // namespace tesnik
