/*
 * Applies one glyph entry's change through EditDocument::ApplyEntry, keeping whole before and
 * after values so undo and redo each write the entry entirely.
 */
#include "ui/document/entry_command.h"

#include "ui/document/edit_document.h"

namespace tesnik {

EntryCommand::EntryCommand(EditDocument& document, int index, const GlyphEntry& before,
                           const GlyphEntry& after, const QString& text, MergingStep merging)
    : QUndoCommand(text),
      document_(document),
      index_(index),
      before_(before),
      after_(after),
      merging_(merging) {}

void EntryCommand::undo() { document_.ApplyEntry(index_, before_); }

void EntryCommand::redo() { document_.ApplyEntry(index_, after_); }

bool EntryCommand::mergeWith(const QUndoCommand* other) {
  // The stack calls this only for a step with the same id, so the cast holds; a different index
  // refuses, e.g. Move nudges on entries 5 then 6 stay two steps.
  const auto* next = static_cast<const EntryCommand*>(other);
  if (next->index_ != index_) return false;
  after_ = next->after_;
  // Nudges that come back to where they started leave no step behind.
  setObsolete(after_ == before_);
  return true;
}

}  // namespace tesnik
