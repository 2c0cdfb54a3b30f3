#include "ui/main/edit_commands.h"

#include <utility>

#include "ui/main/main_window_logic.h"
#include "ui/qt_glue.h"

namespace tesnik {

EntryCommand::EntryCommand(MainWindowLogic& logic, int index, const GlyphEntry& before,
                           const GlyphEntry& after, const std::string& text, MergingStep merging)
    : QUndoCommand(ToQString(text)),
      logic_(logic),
      index_(index),
      before_(before),
      after_(after),
      merging_(merging) {}

void EntryCommand::undo() {
  logic_.ApplyEntry(index_, before_);
  applied_ = false;
}

void EntryCommand::redo() {
  if (applied_) return;  // pushed after the change was made
  logic_.ApplyEntry(index_, after_);
  applied_ = true;
}

bool EntryCommand::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const EntryCommand*>(other);
  if (next->index_ != index_) return false;
  after_ = next->after_;
  // Nudges that come back to where they started leave no step behind.
  setObsolete(after_ == before_);
  return true;
}

TextsCommand::TextsCommand(MainWindowLogic& logic, const ParameterTexts& before,
                           const ParameterTexts& after, const std::string& text)
    : QUndoCommand(ToQString(text)), logic_(logic), before_(before), after_(after) {}

void TextsCommand::undo() {
  logic_.ApplyTexts(before_);
  applied_ = false;
}

void TextsCommand::redo() {
  if (applied_) return;
  logic_.ApplyTexts(after_);
  applied_ = true;
}

SnapshotCommand::SnapshotCommand(MainWindowLogic& logic, EditSnapshot before, EditSnapshot after,
                                 const std::string& text)
    : QUndoCommand(ToQString(text)),
      logic_(logic),
      before_(std::move(before)),
      after_(std::move(after)) {}

void SnapshotCommand::undo() {
  logic_.ApplySnapshot(before_);
  applied_ = false;
}

void SnapshotCommand::redo() {
  if (applied_) return;
  logic_.ApplySnapshot(after_);
  applied_ = true;
}

}  // namespace tesnik
