/*
 * Carries out every change to the edit. The Change methods check for a real change and push a
 * step; the stack runs the step's redo at once, which calls back into an Apply method that writes
 * the contents and emits the matching signal. Typed field text is written at once by TypeText and
 * only becomes a step when CommitTypedTexts compares it with committedTexts_, so each stack change
 * that may follow typing commits first. Every write ends in AnnounceClean, which emits
 * CleanChanged only when Modified() turns.
 */
#include "ui/document/edit_document.h"

#include <utility>

#include "ui/document/entry_command.h"
#include "ui/document/replace_command.h"
#include "ui/qt_glue.h"

namespace tesnik {

EditDocument::EditDocument(QImage picture) : picture_(std::move(picture)) {}

void EditDocument::AnnounceClean() {
  const bool clean = !Modified();
  // announcedClean_ starts true, so nothing is emitted until the first change; after that only a
  // turn is emitted, e.g. two edits in a row emit false once.
  if (clean == announcedClean_) return;
  announcedClean_ = clean;
  emit CleanChanged(clean);
}

void EditDocument::ChangeEntry(int index, const GlyphEntry& entry, const std::string& text,
                               MergingStep merging) {
  ChangeEntry(index, entry, ToQString(text), merging);
}

void EditDocument::ChangeEntry(int index, const GlyphEntry& entry, const QString& text, MergingStep merging) {
  // before refers into the table; the command copies it in its constructor, before push runs redo
  // and overwrites that slot.
  const GlyphEntry& before = Entry(index);
  if (entry == before) return;
  // push runs redo at once and may instead merge this step into the one on top when both have the
  // same merging kind as id.
  history_.push(new EntryCommand(*this, index, before, entry, text, merging));
}

void EditDocument::ChangeTexts(const ParameterTexts& texts, const std::string& text) {
  // Committing first makes the typed text its own step and leaves committedTexts_ current for the
  // comparison below.
  CommitTypedTexts();
  if (texts == committedTexts_) return;
  history_.push(new TextsCommand(*this, committedTexts_, texts, text));
}

void EditDocument::ChangeMagnifier(const MagnifierSettings& settings, const std::string& text) {
  CommitTypedTexts();
  // Copied rather than referenced: the command keeps this value as its undo state.
  const MagnifierSettings before = Magnifier();
  if (settings == before) return;
  history_.push(new MagnifierCommand(*this, before, settings, text));
}

EditSnapshot EditDocument::Snapshot() const {
  EditSnapshot snapshot;
  // The assignment copies only the PresetContents part; the picture and preset file are filled in
  // separately.
  static_cast<PresetContents&>(snapshot) = contents_;
  snapshot.referencePicture = picture_;
  snapshot.lastPresetFile = presetFile_;
  return snapshot;
}

void EditDocument::ChangeWhole(const EditSnapshot& after, const std::string& text) {
  CommitTypedTexts();
  // No equality check: the step is pushed even when nothing differs, and it reads its before state
  // from Snapshot() when redo runs.
  history_.push(new WholeStateCommand(*this, after, text));
}

void EditDocument::TypeText(ParameterField field, const std::string& text) {
  // committedTexts_ is left alone, so the difference stays pending until CommitTypedTexts.
  std::string& stored = contents_.texts[field];
  // A field announces its text only when it really changes.
  if (stored == text) return;
  stored = text;
  emit TextChanged(field);
  AnnounceClean();
}

void EditDocument::CommitTypedTexts() {
  if (contents_.texts == committedTexts_) return;
  // Its redo goes through ApplyTexts, which sets committedTexts_ and calls TypeText per field;
  // each field already holds its text, so nothing is emitted again.
  history_.push(new TextsCommand(*this, committedTexts_, contents_.texts, "edit parameter fields"));
}

void EditDocument::SetPicture(const QImage& picture, const std::string& path) {
  // Outside the stack, so undo never brings back an earlier picture; backgroundPath is part of the
  // contents, so Modified() still sees the change.
  contents_.backgroundPath = path;
  SetPictureValue(picture);
  AnnounceClean();
}

void EditDocument::MoveRulers(float ruler1Top, float ruler2Top) {
  // Exact comparison: positions that did not move announce nothing.
  if (contents_.ruler1Top == ruler1Top && contents_.ruler2Top == ruler2Top) return;
  contents_.ruler1Top = ruler1Top;
  contents_.ruler2Top = ruler2Top;
  emit RulersChanged();
  AnnounceClean();
}

void EditDocument::MarkSaved(const std::string& presetFile) {
  CommitTypedTexts();
  // saved_ copies the contents after the commit, so Modified() is false until the next change.
  saved_ = contents_;
  savedFile_ = presetFile;
  SetPresetFile(presetFile);
  history_.setClean();  // a step after the save never merges into one before it
  AnnounceClean();
}

void EditDocument::MarkLoaded(const std::string& background) {
  saved_ = contents_;
  // saved_ takes the path the preset named rather than the one in the contents; when they differ,
  // Modified() stays true after the load.
  saved_.backgroundPath = background;
  savedFile_ = presetFile_;
  history_.setClean();
  AnnounceClean();
}

void EditDocument::SetPresetFile(const std::string& presetFile) {
  // AnnounceClean is left to the callers, which each run it after this.
  if (presetFile_ == presetFile) return;
  presetFile_ = presetFile;
  emit PresetFileChanged();
}

void EditDocument::ApplyEntry(int index, const GlyphEntry& entry) {
  contents_.table.At(index) = entry;
  emit EntryChanged(index);
  AnnounceClean();
}

void EditDocument::ApplyTexts(const ParameterTexts& texts) {
  // Set before the TypeText calls, so CommitTypedTexts finds nothing pending; each TypeText emits
  // TextChanged only for a field whose text differs.
  committedTexts_ = texts;
  for (std::size_t i = 0; i < texts.size(); ++i) TypeText(static_cast<ParameterField>(i), texts[i]);
}

void EditDocument::ApplyMagnifier(const MagnifierSettings& settings) {
  contents_.magnifier = settings;
  emit MagnifierChanged();
  AnnounceClean();
}

void EditDocument::ApplyWhole(const EditSnapshot& snapshot) {
  // The old texts let TextChanged go out only for the fields the snapshot changes.
  const ParameterTexts textsBefore = contents_.texts;
  // The snapshot is sliced to its PresetContents part; the preset file and picture follow through
  // their setters so each emits its own signal.
  contents_ = snapshot;
  committedTexts_ = contents_.texts;
  for (std::size_t i = 0; i < textsBefore.size(); ++i) {
    if (textsBefore[i] != contents_.texts[i]) emit TextChanged(static_cast<ParameterField>(i));
  }
  SetPresetFile(snapshot.lastPresetFile);
  SetPictureValue(snapshot.referencePicture);
  emit MagnifierChanged();
  emit RulersChanged();
  // Emitted after every other value is set, so a handler that reads any part of the contents sees
  // the whole snapshot.
  emit AllEntriesChanged();
  AnnounceClean();
}

void EditDocument::SetPictureValue(const QImage& picture) {
  // Emits even when the same picture is set again; the cache key that PictureCarriesTable compares
  // is not touched.
  picture_ = picture;
  emit PictureChanged();
}

}  // namespace tesnik
