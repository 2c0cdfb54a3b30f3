#pragma once

#include <QImage>
#include <QObject>
#include <QUndoStack>
#include <string>

#include "core/glyph_table.h"
#include "preset/preset_contents.h"
#include "ui/document/edit_snapshot.h"

namespace tesnik {

// The edit: one preset's contents (the glyph table, the parameter texts, the rulers, the
// magnifier's settings, the background's path), the reference picture that path names, and
// the preset file the edit belongs to. It is their only owner and writer. Each change is a
// step of its undo stack whose redo makes the change, the first time too. Every change is
// announced, so that windows read what changed instead of comparing tables.
class EditDocument : public QObject {
  Q_OBJECT

 public:
  explicit EditDocument(QImage picture);

  // What a preset of the edit holds now, and its parts.
  const PresetContents& Contents() const { return contents_; }
  const GlyphTable& Table() const { return contents_.table; }
  const GlyphEntry& Entry(int index) const { return contents_.table.At(index); }
  const ParameterTexts& Texts() const { return contents_.texts; }
  const std::string& Text(ParameterField field) const { return contents_.texts[field]; }
  const MagnifierSettings& Magnifier() const { return contents_.magnifier; }
  const QImage& Picture() const { return picture_; }
  const std::string& BackgroundPath() const { return contents_.backgroundPath; }
  const std::string& PresetFile() const { return presetFile_; }

  QUndoStack& History() { return history_; }
  const QUndoStack& History() const { return history_; }
  // Whether a save would write another preset, or another file, than the one last loaded or
  // saved.
  bool Modified() const { return contents_ != saved_ || presetFile_ != savedFile_; }

  // One step each; a value that is already there makes none. Steps of one kind on one entry
  // merge while they repeat (see MergingStep).
  void ChangeEntry(int index, const GlyphEntry& entry, const std::string& text,
                   MergingStep merging = MergingStep::None);
  // The same with the step's text made already: a nudge repeats many times a second.
  void ChangeEntry(int index, const GlyphEntry& entry, const QString& text, MergingStep merging);
  void ChangeTexts(const ParameterTexts& texts, const std::string& text);
  void ChangeMagnifier(const MagnifierSettings& settings, const std::string& text);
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

  // Outside the stack: the picture on screen (Load BMP) and the path that names it; the
  // rulers, which the user moves as guides; a save.
  void SetPicture(const QImage& picture, const std::string& path);
  void MoveRulers(float ruler1Top, float ruler2Top);
  void MarkSaved(const std::string& presetFile);
  // A picture that came with its table (a sheet made from a font, a bitmap font's page):
  // while it is the one shown, slicing it again has nothing to find.
  void MarkPictureCarriesTable(const QImage& picture) { pictureWithTable_ = picture.cacheKey(); }
  bool PictureCarriesTable() const { return !picture_.isNull() && picture_.cacheKey() == pictureWithTable_; }
  // The edit as a preset that names `background` was loaded: what a save must write again for
  // the edit to be as loaded (a picture that could not be loaded leaves another path shown).
  void MarkLoaded(const std::string& background);

  // What the steps apply, each way.
  void ApplyEntry(int index, const GlyphEntry& entry);
  void ApplyTexts(const ParameterTexts& texts);
  void ApplyMagnifier(const MagnifierSettings& settings);
  void ApplyWhole(const EditSnapshot& snapshot);

 signals:
  void EntryChanged(int index);
  // After every value of a whole-state step is in place: any part of the contents may have
  // changed.
  void AllEntriesChanged();
  void TextChanged(ParameterField field);
  void MagnifierChanged();
  void RulersChanged();
  void PictureChanged();
  void CleanChanged(bool clean);
  void PresetFileChanged();  // the preset the edit belongs to: loaded, saved, or undone

 private:
  void SetPictureValue(const QImage& picture);
  // Emits CleanChanged when Modified() turned.
  void AnnounceClean();
  void SetPresetFile(const std::string& presetFile);

  PresetContents contents_;
  PresetContents saved_;  // what the preset last loaded or saved holds
  std::string savedFile_;  // and its file
  QImage picture_;  // implicitly shared: the views and the steps hold copies for a count
  std::string presetFile_;
  QUndoStack history_;
  qint64 pictureWithTable_ = 0;  // the cache key of the picture that came with its table
  ParameterTexts committedTexts_;  // the texts as the undo stack knows them
  bool announcedClean_ = true;
};

}  // namespace tesnik
