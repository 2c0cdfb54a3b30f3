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

}  // namespace tesnik
