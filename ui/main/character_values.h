#pragma once

namespace tesnik {

class EditDocument;

// A character's place in whole canvas units, as the typed-values dialog shows and takes it.
struct CharacterValues {
  int x = 0, y = 0, width = 0, height = 0, baseline = 0;
};

CharacterValues ValuesOfEntry(const EditDocument& document, int index);
// Stores typed values into entry `index` as one step, each held to what a cut and a preset can
// keep; false when nothing changes.
bool StoreCharacterValues(EditDocument& document, int index, const CharacterValues& values);

}  // namespace tesnik
