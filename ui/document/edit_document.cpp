#include "ui/document/edit_document.h"

#include <utility>

#include "ui/document/entry_command.h"
#include "ui/document/replace_command.h"
#include "ui/qt_glue.h"

namespace tesnik {

EditDocument::EditDocument(EditorState& state, GlyphTable& table, QImage picture)
    : state_(state), table_(table), picture_(std::move(picture)), committedTexts_(Texts()) {
  connect(&history_, &QUndoStack::cleanChanged, this, &EditDocument::CleanChanged);
}

ParameterTexts EditDocument::Texts() const {
  ParameterTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = state_.Parameter(static_cast<ParameterField>(i));
  return texts;
}

void EditDocument::ChangeEntry(int index, const GlyphEntry& entry, const std::string& text,
                               MergingStep merging) {
  ChangeEntry(index, entry, ToQString(text), merging);
}

void EditDocument::ChangeEntry(int index, const GlyphEntry& entry, const QString& text, MergingStep merging) {
  const GlyphEntry& before = table_.At(index);
  if (entry == before) return;
  history_.push(new EntryCommand(*this, index, before, entry, text, merging));
}

void EditDocument::ChangeTexts(const ParameterTexts& texts, const std::string& text) {
  CommitTypedTexts();
  if (texts == committedTexts_) return;
  history_.push(new TextsCommand(*this, committedTexts_, texts, text));
}

EditSnapshot EditDocument::Snapshot() const {
  EditSnapshot snapshot{table_, Texts(), 0, 0, state_.MagnifierCodz, state_.MagnifierCodzColour,
                        picture_, state_.BackgroundPath, state_.LastPresetFile};
  if (settings_ != nullptr) settings_->SaveSettings(snapshot);
  return snapshot;
}

void EditDocument::ChangeWhole(const EditSnapshot& after, const std::string& text) {
  CommitTypedTexts();
  history_.push(new WholeStateCommand(*this, Snapshot(), after, text));
}

void EditDocument::TypeText(ParameterField field, const std::string& text) {
  std::string& stored = state_.Parameter(field);
  // A field announces its text only when it really changes.
  if (stored == text) return;
  stored = text;
  emit TextChanged(field);
}

void EditDocument::CommitTypedTexts() {
  // Compared in place: every undo, redo and whole step asks, and mostly nothing was typed.
  bool typed = false;
  for (std::size_t i = 0; i < committedTexts_.size() && !typed; ++i) {
    typed = state_.Parameter(static_cast<ParameterField>(i)) != committedTexts_[i];
  }
  if (!typed) return;
  history_.push(new TextsCommand(*this, committedTexts_, Texts(), "edit parameter fields"));
}

void EditDocument::SetPicture(const QImage& picture, const std::string& path) {
  state_.BackgroundPath = path;
  SetPictureValue(picture);
}

void EditDocument::MarkSaved(const std::string& presetFile) {
  state_.LastPresetFile = presetFile;
  history_.setClean();
}

void EditDocument::ApplyEntry(int index, const GlyphEntry& entry) {
  table_.At(index) = entry;
  emit EntryChanged(index);
}

void EditDocument::ApplyTexts(const ParameterTexts& texts) {
  committedTexts_ = texts;
  for (std::size_t i = 0; i < texts.size(); ++i) TypeText(static_cast<ParameterField>(i), texts[i]);
}

void EditDocument::ApplyWhole(const EditSnapshot& snapshot) {
  table_ = snapshot.table;
  ApplyTexts(snapshot.texts);
  if (settings_ != nullptr) settings_->RestoreSettings(snapshot);
  state_.MagnifierCodz = snapshot.magnifierCodz;
  state_.MagnifierCodzColour = snapshot.magnifierCodzColour;
  state_.BackgroundPath = snapshot.backgroundPath;
  state_.LastPresetFile = snapshot.lastPresetFile;
  SetPictureValue(snapshot.referencePicture);
  emit AllEntriesChanged();
}

void EditDocument::SetPictureValue(const QImage& picture) {
  picture_ = picture;
  emit PictureChanged();
}

}  // namespace tesnik
