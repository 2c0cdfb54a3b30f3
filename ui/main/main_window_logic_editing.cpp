// Main window: the undo stack of the edit, exact placement from the keyboard and typed
// values, unsaved work on quitting, and files dropped onto the window.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/glyph_catalogue.h"
#include "core/number_text.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/edit_commands.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

namespace {

// A stored position in whole canvas units; a hand-made preset may hold any double.
int Units(double stored) {
  const double units = stored * 255;
  return std::isnan(units) ? 0 : static_cast<int>(std::lround(std::clamp(units, -1e6, 1e6)));
}

bool IsPresetFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".tps";
}

}  // namespace

std::string MainWindowLogic::Quoted(int index) { return "'" + GlyphCatalogue::Name(index) + "'"; }

std::string MainWindowLogic::FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

ParameterTexts MainWindowLogic::Texts() const {
  ParameterTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = State.Parameter(static_cast<ParameterField>(i));
  }
  return texts;
}

EditSnapshot MainWindowLogic::Snapshot() const {
  return {Table,         Texts(),
          C.ruler1Top,   C.ruler2Top,
          State.MagnifierCodz, State.MagnifierCodzColour,
          C.referencePicture,  State.BackgroundPath,
          State.LastPresetFile};
}

void MainWindowLogic::RecordEntry(int index, const GlyphEntry& before, const std::string& text,
                                  MergingStep merging) {
  const GlyphEntry after = Table.At(index);
  if (after == before) return;
  History.push(new EntryCommand(*this, index, before, after, text, merging));
}

void MainWindowLogic::RecordTexts(const ParameterTexts& before, const std::string& text) {
  // `before` may be committedTexts_ itself: it is read before being replaced.
  const ParameterTexts after = Texts();
  if (after != before) History.push(new TextsCommand(*this, before, after, text));
  committedTexts_ = after;
}

void MainWindowLogic::RecordSnapshot(const EditSnapshot& before, const std::string& text) {
  committedTexts_ = Texts();
  History.push(new SnapshotCommand(*this, before, Snapshot(), text));
}

void MainWindowLogic::CommitFieldEdits() {
  if (Texts() == committedTexts_) return;
  RecordTexts(committedTexts_, "edit parameter fields");
}

void MainWindowLogic::UndoClicked() {
  CommitFieldEdits();
  History.undo();
}

void MainWindowLogic::RedoClicked() {
  CommitFieldEdits();
  History.redo();
}

void MainWindowLogic::ApplyEntry(int index, const GlyphEntry& entry) {
  Table.At(index) = entry;
  // The list shows what changed; RefreshSelection redisplays it.
  if (C.selectedIndex != index) {
    SetListIndex(index);
  } else {
    RefreshSelection();
  }
}

void MainWindowLogic::ApplyTexts(const ParameterTexts& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) SetText(static_cast<ParameterField>(i), texts[i]);
  committedTexts_ = texts;
}

void MainWindowLogic::ApplySnapshot(const EditSnapshot& snapshot) {
  Table = snapshot.table;
  ApplyTexts(snapshot.texts);
  C.ruler1Top = snapshot.ruler1Top;
  C.ruler2Top = snapshot.ruler2Top;
  MagnifierLogic& magnifier = Magnifier();
  magnifier.SetAxesCheck(ToInt16(snapshot.magnifierCodz.value_or(0)));
  State.MagnifierCodz = snapshot.magnifierCodz;
  magnifier.SelectAxesColour(snapshot.magnifierCodzColour);
  C.referencePicture = snapshot.referencePicture;
  C.previewPicture = C.referencePicture;
  magnifier.C.magnifiedPicture = C.referencePicture;
  State.BackgroundPath = snapshot.backgroundPath;
  State.LastPresetFile = snapshot.lastPresetFile;
  RefreshSelection();
}

void MainWindowLogic::NudgeSelected(NudgeKind kind, int dx, int dy) {
  const int index = C.selectedIndex;
  const GlyphEntry before = Table.At(index);
  GlyphEntry after = before;
  const int left = Units(before.x);
  const int top = Units(before.y);
  std::string text;
  MergingStep merging = MergingStep::None;
  // A step that would leave what a cut on the canvas can make (0 to 256 units, no negative
  // size), or what a preset keeps for a baseline, is not taken.
  const auto step = [](int value, int delta, int low, int high) {
    const int moved = value + delta;
    return moved < low || moved > high ? value : moved;
  };
  switch (kind) {
    case NudgeKind::Move: {
      const int newLeft = step(left, dx, 0, kCanvasUnits - before.width);
      const int newTop = step(top, dy, 0, kCanvasUnits - before.height);
      if (newLeft != left) after.x = newLeft / 255.0;
      if (newTop != top) after.y = newTop / 255.0;
      text = "move " + Quoted(index);
      merging = MergingStep::Move;
      break;
    }
    case NudgeKind::Resize:
      after.width = static_cast<std::int16_t>(step(before.width, dx, 0, kCanvasUnits - left));
      after.height = static_cast<std::int16_t>(step(before.height, dy, 0, kCanvasUnits - top));
      text = "resize " + Quoted(index);
      merging = MergingStep::Resize;
      break;
    case NudgeKind::Baseline:
      after.baseline = static_cast<std::int16_t>(step(before.baseline, dy, kMinBaseline, kMaxBaseline));
      text = "move baseline of " + Quoted(index);
      merging = MergingStep::Baseline;
      break;
  }
  if (after == before) return;  // at a limit
  Table.At(index) = after;
  RefreshSelection();
  RecordEntry(index, before, text, merging);
}

MainWindowLogic::CharacterValues MainWindowLogic::SelectedValues() const {
  const GlyphEntry& entry = Table.At(C.selectedIndex);
  return {Units(entry.x), Units(entry.y), entry.width, entry.height, entry.baseline};
}

void MainWindowLogic::StoreCharacterValues(const CharacterValues& values) {
  const int index = C.selectedIndex;
  const GlyphEntry before = Table.At(index);
  GlyphEntry after;
  const int x = std::clamp(values.x, 0, kCanvasUnits);
  const int y = std::clamp(values.y, 0, kCanvasUnits);
  after.x = x / 255.0;
  after.y = y / 255.0;
  after.width = static_cast<std::int16_t>(std::clamp(values.width, 0, kCanvasUnits - x));
  after.height = static_cast<std::int16_t>(std::clamp(values.height, 0, kCanvasUnits - y));
  after.baseline = static_cast<std::int16_t>(
      std::clamp(values.baseline, int{kMinBaseline}, int{kMaxBaseline}));
  // Values typed as they were keep an x or y that a hand-made preset stored off the grid.
  if (x == Units(before.x)) after.x = before.x;
  if (y == Units(before.y)) after.y = before.y;
  if (after == before) return;
  Table.At(index) = after;
  RefreshSelection();
  RecordEntry(index, before, "set values of " + Quoted(index));
}

bool MainWindowLogic::QuitConfirmed() {
  CommitFieldEdits();
  if (!Modified()) return true;
  switch (Services.Show("Save changes to the preset before quitting?", kProgramTitle,
                        MessageButtons::SaveDiscardCancel, MessageIcon::Question)) {
    case MessageAnswer::Save: return SavePresetInPlace();
    case MessageAnswer::Discard: return true;
    default: return false;
  }
}

void MainWindowLogic::FileDropped(const std::string& path) {
  if (IsPresetFile(path)) {
    LoadPresetFrom(path);
  } else {
    LoadPictureFrom(path);
  }
}

}  // namespace tesnik
