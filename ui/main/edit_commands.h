#pragma once

#include <QUndoCommand>
#include <string>
#include <utility>

#include "core/glyph_table.h"
#include "ui/document/edit_snapshot.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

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

// A whole value replaced: its undo and redo hand the old or the new value to one apply
// function of the main window's logic.
template <typename Value, void (MainWindowLogic::*Apply)(const Value&)>
class ReplaceCommand : public QUndoCommand {
 public:
  ReplaceCommand(MainWindowLogic& logic, Value before, Value after, const std::string& text)
      : QUndoCommand(QString::fromLocal8Bit(text.c_str())),
        logic_(logic),
        before_(std::move(before)),
        after_(std::move(after)) {}
  void undo() override {
    (logic_.*Apply)(before_);
    applied_ = false;
  }
  void redo() override {
    if (applied_) return;  // pushed after the change was made
    (logic_.*Apply)(after_);
    applied_ = true;
  }

 private:
  MainWindowLogic& logic_;
  Value before_;
  Value after_;
  bool applied_ = true;
};

// The parameter texts changed: OLD, NEW, or typed text committed when its field lost the focus.
using TextsCommand = ReplaceCommand<ParameterTexts, &MainWindowLogic::ApplyTexts>;
// The whole edit changed: a preset load, an auto-slice, an imported table.
using SnapshotCommand = ReplaceCommand<EditSnapshot, &MainWindowLogic::ApplySnapshot>;

}  // namespace tesnik
