#pragma once

#include <QImage>
#include <string>

#include "core/parameter_texts.h"
#include "preset/preset_contents.h"

namespace tesnik {

// Kinds of undo step that merge while they repeat on the same character.
enum class MergingStep : int { None = -1, Move = 1, Resize = 2, Baseline = 3 };

// Everything a whole-state step can change: what a preset holds (the table, the parameter
// texts, the rulers, the magnifier's settings, the background's path), the reference picture
// that path names, and the preset file the edit belongs to. An undo of a whole-state step
// puts all of it back.
struct EditSnapshot : PresetContents {
  QImage referencePicture;  // implicitly shared: a copy costs a reference count
  // The preset that Save writes in place: after an undone load it is the one before again, so
  // a save never writes the edit into the preset that was loaded by mistake.
  std::string lastPresetFile;
};

}  // namespace tesnik
