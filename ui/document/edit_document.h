#pragma once

#include <QImage>
#include <QObject>
#include <QUndoStack>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "ui/document/edit_snapshot.h"

namespace tesnik {

// What the windows keep and show of the edit: the rulers, which the main window's logic keeps
// in its controls (saved into a step, put back when a step asks), and the magnifier's
// settings, which the document keeps and the magnifier shows.
class WindowSettings {
 public:
  virtual ~WindowSettings() = default;
  virtual void SaveSettings(PresetContents& into) const = 0;
  // The rulers put back, and the magnifier showing from.magnifier.
  virtual void RestoreSettings(const PresetContents& from) = 0;
  // The magnifier showing the settings a step has just put in place.
  virtual void ShowMagnifierSettings(const MagnifierSettings& settings) = 0;
};

// The edit: the glyph table, the parameter texts, the reference picture with the path that
// names it, and the preset the edit belongs to. It is the only writer of them. Each change is
// a step of its undo stack whose redo makes the change, the first time too; the clean state
// is the last saved or loaded preset. Every change is announced, so that windows redraw what
// changed instead of comparing tables.
class EditDocument : public QObject {
  Q_OBJECT

 public:
  // The table and the texts (kept in `state`) are the storage the program made; the
  // document writes them from now on.
  EditDocument(EditorState& state, GlyphTable& table, QImage picture);
  void AttachWindowSettings(WindowSettings* settings) { settings_ = settings; }

  const GlyphTable& Table() const { return table_; }
  const GlyphEntry& Entry(int index) const { return table_.At(index); }
  const std::string& Text(ParameterField field) const { return state_.Parameter(field); }
  ParameterTexts Texts() const { return state_.Texts(); }
  MagnifierSettings Magnifier() const { return state_.Magnifier(); }
  const QImage& Picture() const { return picture_; }
  const std::string& BackgroundPath() const { return state_.BackgroundPath; }
  const std::string& PresetFile() const { return state_.LastPresetFile; }

  QUndoStack& History() { return history_; }
  const QUndoStack& History() const { return history_; }
  // Whether a save would write another preset than the one last loaded or saved: a step since
  // then, or another reference picture than the preset names.
  bool Modified() const { return !history_.isClean() || state_.BackgroundPath != savedBackground_; }

  // One step each; a value that is already there makes none. Steps of one kind on one entry
  // merge while they repeat (see MergingStep).
  void ChangeEntry(int index, const GlyphEntry& entry, const std::string& text,
                   MergingStep merging = MergingStep::None);
  // The same with the step's text made already: a nudge repeats many times a second.
  void ChangeEntry(int index, const GlyphEntry& entry, const QString& text, MergingStep merging);
  void ChangeTexts(const ParameterTexts& texts, const std::string& text);
  void ChangeMagnifier(const MagnifierSettings& settings, const std::string& text);
  // What a preset of the edit holds now.
  PresetContents Contents() const;
  // Several values as one step: a preset, an imported table, slices, a new sheet. Start from
  // Snapshot() and change what the step changes. Each way, the step first keeps the state it
  // leaves, so that the other way gives back exactly that state, whatever happened outside
  // the stack meanwhile (Load BMP, a moved ruler, a save).
  EditSnapshot Snapshot() const;
  void ChangeWhole(const EditSnapshot& after, const std::string& text);

  // A field's text while it has the focus: it changes at once but keeps the field's own undo
  // until CommitTypedTexts makes what was typed one step.
  void TypeText(ParameterField field, const std::string& text);
  void CommitTypedTexts();

  // Outside the stack: the picture on screen (Load BMP, a preset's background) and the path
  // that names it; a save, which also makes the edit clean.
  void SetPicture(const QImage& picture, const std::string& path);
  void MarkSaved(const std::string& presetFile);
  // A picture that came with its table (a sheet made from a font, a bitmap font's page):
  // while it is the one shown, slicing it again has nothing to find.
  void MarkPictureCarriesTable(const QImage& picture) { pictureWithTable_ = picture.cacheKey(); }
  bool PictureCarriesTable() const { return !picture_.isNull() && picture_.cacheKey() == pictureWithTable_; }
  // The edit as a preset that names `background` was loaded: clean unless the picture shown
  // is another (one that could not be loaded keeps the current picture).
  void MarkLoaded(const std::string& background);

  // What the steps apply, each way.
  void ApplyEntry(int index, const GlyphEntry& entry);
  void ApplyTexts(const ParameterTexts& texts);
  void ApplyMagnifier(const MagnifierSettings& settings);
  void ApplyWhole(const EditSnapshot& snapshot);

 signals:
  void EntryChanged(int index);
  void AllEntriesChanged();  // after every value of a whole-state step is in place
  void TextChanged(ParameterField field);
  void MagnifierChanged();
  void PictureChanged();
  void CleanChanged(bool clean);
  void PresetFileChanged();  // the preset the edit belongs to: loaded, saved, or undone

 private:
  void SetPictureValue(const QImage& picture);
  // Emits CleanChanged when Modified() turned.
  void AnnounceClean();
  void SetPresetFile(const std::string& presetFile);

  EditorState& state_;
  GlyphTable& table_;
  QImage picture_;  // implicitly shared: the views and the steps hold copies for a count
  QUndoStack history_;
  qint64 pictureWithTable_ = 0;  // the cache key of the picture that came with its table
  ParameterTexts committedTexts_;  // the texts as the undo stack knows them
  WindowSettings* settings_ = nullptr;
  std::string savedBackground_;  // the Background of the preset last loaded or saved
  bool announcedClean_ = true;
  // What the last whole step (a preset load, an import) brought: a preset setting that nothing
  // else keeps travels in it from the load to the next save.
  PresetContents kept_;
};

}  // namespace tesnik
