#pragma once

#include <QUndoCommand>
#include <string>

#include "core/glyph_table.h"
#include "ui/main/edit_snapshot.h"

namespace tesnik {

class MainWindowLogic;

// The steps of the undo stack. Each is pushed after its change was made, so its first redo
// does nothing; later undos and redos put back the value they hold.

// One glyph entry changed: a stored cut or baseline, a nudge, typed values.
class EntryCommand : public QUndoCommand {
 public:
  EntryCommand(MainWindowLogic& logic, int index, const GlyphEntry& before, const GlyphEntry& after,
               const std::string& text, MergingStep merging = MergingStep::None);
  void undo() override;
  void redo() override;
  int id() const override { return static_cast<int>(merging_); }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  MainWindowLogic& logic_;
  int index_;
  GlyphEntry before_;
  GlyphEntry after_;
  MergingStep merging_;
  bool applied_ = true;
};

// The parameter texts changed: OLD, NEW, or typed text committed when its field lost the focus.
class TextsCommand : public QUndoCommand {
 public:
  TextsCommand(MainWindowLogic& logic, const ParameterTexts& before, const ParameterTexts& after,
               const std::string& text);
  void undo() override;
  void redo() override;

 private:
  MainWindowLogic& logic_;
  ParameterTexts before_;
  ParameterTexts after_;
  bool applied_ = true;
};

// The whole edit changed: a preset load, an auto-slice, an imported table.
class SnapshotCommand : public QUndoCommand {
 public:
  SnapshotCommand(MainWindowLogic& logic, EditSnapshot before, EditSnapshot after,
                  const std::string& text);
  void undo() override;
  void redo() override;

 private:
  MainWindowLogic& logic_;
  EditSnapshot before_;
  EditSnapshot after_;
  bool applied_ = true;
};

}  // namespace tesnik
