#pragma once

#include <QImage>
#include <QObject>
#include <QUndoStack>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "ui/document/edit_snapshot.h"

namespace tesnik {

// What a whole-state step holds beyond the document's own values: the settings a preset
// keeps for the windows (the rulers, the magnifier's axes and their colour). The main
// window's logic keeps them in its controls and puts them back when a step asks.
class WindowSettings {
 public:
  virtual ~WindowSettings() = default;
  virtual void SaveSettings(EditSnapshot& into) const = 0;
  virtual void RestoreSettings(const EditSnapshot& from) = 0;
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
  ParameterTexts Texts() const;
  const QImage& Picture() const { return picture_; }
  const std::string& BackgroundPath() const { return state_.BackgroundPath; }
  const std::string& PresetFile() const { return state_.LastPresetFile; }

  QUndoStack& History() { return history_; }
  const QUndoStack& History() const { return history_; }
  bool Modified() const { return !history_.isClean(); }

  // One step each; a value that is already there makes none. Steps of one kind on one entry
  // merge while they repeat (see MergingStep).
  void ChangeEntry(int index, const GlyphEntry& entry, const std::string& text,
                   MergingStep merging = MergingStep::None);
  // The same with the step's text made already: a nudge repeats many times a second.
  void ChangeEntry(int index, const GlyphEntry& entry, const QString& text, MergingStep merging);
  void ChangeTexts(const ParameterTexts& texts, const std::string& text);
  // Several values as one step: a preset, an imported table, slices, a new sheet. Start from
  // Snapshot() and change what the step changes.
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

  // What the steps apply, each way.
  void ApplyEntry(int index, const GlyphEntry& entry);
  void ApplyTexts(const ParameterTexts& texts);
  void ApplyWhole(const EditSnapshot& snapshot);

 signals:
  void EntryChanged(int index);
  void AllEntriesChanged();  // after every value of a whole-state step is in place
  void TextChanged(ParameterField field);
  void PictureChanged();
  void CleanChanged(bool clean);

 private:
  void SetPictureValue(const QImage& picture);

  EditorState& state_;
  GlyphTable& table_;
  QImage picture_;  // implicitly shared: the views and the steps hold copies for a count
  QUndoStack history_;
  ParameterTexts committedTexts_;  // the texts as the undo stack knows them
  WindowSettings* settings_ = nullptr;
};

}  // namespace tesnik
