#include "ui/document/edit_document.h"

#include <utility>

#include "ui/document/entry_command.h"
#include "ui/document/replace_command.h"
#include "ui/qt_glue.h"

namespace tesnik {

EditDocument::EditDocument(EditorState& state, GlyphTable& table, QImage picture)
    : state_(state), table_(table), picture_(std::move(picture)), committedTexts_(Texts()),
      savedBackground_(state.BackgroundPath) {
  connect(&history_, &QUndoStack::cleanChanged, this, &EditDocument::AnnounceClean);
}

void EditDocument::AnnounceClean() {
  const bool clean = !Modified();
  if (clean == announcedClean_) return;
  announcedClean_ = clean;
  emit CleanChanged(clean);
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

void EditDocument::ChangeMagnifier(const MagnifierSettings& settings, const std::string& text) {
  CommitTypedTexts();
  const MagnifierSettings before = Magnifier();
  if (settings == before) return;
  history_.push(new MagnifierCommand(*this, before, settings, text));
}

PresetContents EditDocument::Contents() const {
  PresetContents contents = kept_;
  contents.backgroundPath = state_.BackgroundPath;
  contents.texts = Texts();
  contents.magnifier = Magnifier();
  contents.table = table_;
  if (settings_ != nullptr) settings_->SaveSettings(contents);
  return contents;
}

EditSnapshot EditDocument::Snapshot() const {
  EditSnapshot snapshot;
  static_cast<PresetContents&>(snapshot) = Contents();
  snapshot.referencePicture = picture_;
  snapshot.lastPresetFile = state_.LastPresetFile;
  return snapshot;
}

void EditDocument::ChangeWhole(const EditSnapshot& after, const std::string& text) {
  CommitTypedTexts();
  history_.push(new WholeStateCommand(*this, after, text));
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
  AnnounceClean();
}

void EditDocument::MarkSaved(const std::string& presetFile) {
  SetPresetFile(presetFile);
  savedBackground_ = state_.BackgroundPath;
  history_.setClean();
  AnnounceClean();
}

void EditDocument::MarkLoaded(const std::string& background) {
  savedBackground_ = background;
  history_.setClean();
  AnnounceClean();
}

void EditDocument::SetPresetFile(const std::string& presetFile) {
  if (state_.LastPresetFile == presetFile) return;
  state_.LastPresetFile = presetFile;
  emit PresetFileChanged();
}

void EditDocument::ApplyEntry(int index, const GlyphEntry& entry) {
  table_.At(index) = entry;
  emit EntryChanged(index);
}

void EditDocument::ApplyTexts(const ParameterTexts& texts) {
  committedTexts_ = texts;
  for (std::size_t i = 0; i < texts.size(); ++i) TypeText(static_cast<ParameterField>(i), texts[i]);
}

void EditDocument::ApplyMagnifier(const MagnifierSettings& settings) {
  state_.MagnifierCodz = settings.axes;
  state_.MagnifierCodzColour = settings.colour;
  if (settings_ != nullptr) settings_->ShowMagnifierSettings(settings);
  emit MagnifierChanged();
}

void EditDocument::ApplyWhole(const EditSnapshot& snapshot) {
  kept_ = snapshot;
  table_ = snapshot.table;
  ApplyTexts(snapshot.texts);
  state_.MagnifierCodz = snapshot.magnifier.axes;
  state_.MagnifierCodzColour = snapshot.magnifier.colour;
  if (settings_ != nullptr) settings_->RestoreSettings(snapshot);
  state_.BackgroundPath = snapshot.backgroundPath;
  SetPresetFile(snapshot.lastPresetFile);
  SetPictureValue(snapshot.referencePicture);
  emit AllEntriesChanged();
  AnnounceClean();
}

void EditDocument::SetPictureValue(const QImage& picture) {
  picture_ = picture;
  emit PictureChanged();
}

}  // namespace tesnik
