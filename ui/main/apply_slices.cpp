/*
 * Writes each auto-slice proposal's rectangle into a copy of the document's snapshot and stores
 * the whole copy as one undoable change, named with the count of proposals.
 */
#include "ui/main/apply_slices.h"

#include "core/number_text.h"
#include "ui/document/edit_document.h"

namespace tesnik {

void ApplySlices(EditDocument& document, const std::vector<Proposal>& proposals) {
  if (proposals.empty()) return;
  // Typed field texts are committed first, so the snapshot and its undo step include them.
  document.CommitTypedTexts();
  EditSnapshot after = document.Snapshot();
  for (const Proposal& proposal : proposals) {
    // The baseline is read from the copy, so a second proposal for the same index keeps the first
    // one's baseline.
    const std::int16_t baseline = proposal.baseline.value_or(after.table.At(proposal.index).baseline);
    after.table.At(proposal.index) = proposal.rect.ToEntry(baseline);
  }
  // For example, three proposals give "auto-slice 3 characters".
  document.ChangeWhole(after, "auto-slice " + IntText(static_cast<std::int64_t>(proposals.size())) +
                                  (proposals.size() == 1 ? " character" : " characters"));
}

}  // namespace tesnik
