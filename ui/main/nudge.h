#pragma once

#include <cstdint>

namespace tesnik {

class EditDocument;
struct ToolContext;

// Exact placement of a character from the keyboard: moves of its rectangle, of its right and
// bottom edges, and of its baseline, each stored at once. Repeated nudges of one kind on one
// character merge into one step.
enum class NudgeKind { Move, Resize, Baseline };

// The baselines a preset saves and loads back in every form the loader reads.
inline constexpr std::int16_t kMinBaseline = -999;
inline constexpr std::int16_t kMaxBaseline = 9999;

// Nudges entry `index` by dx, dy units; false when a limit stops it. A step that would leave
// what a cut on the canvas can make (0 to 256 units, no negative size), or what a preset keeps
// for a baseline, is not taken.
bool NudgeEntry(EditDocument& document, int index, NudgeKind kind, int dx, int dy);
// The same for the character selected in the window (Edit > Nudge selected character).
bool NudgeSelected(const ToolContext& tools, NudgeKind kind, int dx, int dy);

}  // namespace tesnik
