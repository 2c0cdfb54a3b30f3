#pragma once

#include <QString>
#include <QUndoCommand>

#include "core/glyph_table.h"
#include "ui/document/edit_snapshot.h"

namespace tesnik {

class EditDocument;

// One glyph entry changed: a stored cut or baseline, a nudge, typed values. Nudges of one
// kind on one entry merge into one step while they repeat.
class EntryCommand : public QUndoCommand {
 public:
  EntryCommand(EditDocument& document, int index, const GlyphEntry& before, const GlyphEntry& after,
               const QString& text, MergingStep merging = MergingStep::None);
  void undo() override;
  void redo() override;
  int id() const override { return static_cast<int>(merging_); }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  EditDocument& document_;
  int index_;
  GlyphEntry before_;
  GlyphEntry after_;
  MergingStep merging_;
};

}  // namespace tesnik
