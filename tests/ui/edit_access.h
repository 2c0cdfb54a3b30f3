#pragma once

#include <functional>

#include "core/glyph_table.h"
#include "ui/document/edit_document.h"

namespace tesnik::testing {

// What a test reads of an edit, and how it sets one up: outside the undo stack, as a file or
// another window leaves the edit, announced to the windows as any change is.
class EditAccess {
 public:
  virtual ~EditAccess() = default;

  const EditDocument& Doc() { return EditedDocument(); }
  const ParameterTexts& Texts() { return EditedDocument().Texts(); }

  void Edit(const std::function<void(EditSnapshot&)>& change) {
    EditSnapshot edit = EditedDocument().Snapshot();
    change(edit);
    EditedDocument().ApplyWhole(edit);
    AsLoaded();
  }
  void SetEntry(int index, const GlyphEntry& entry) {
    EditedDocument().ApplyEntry(index, entry);
    AsLoaded();
  }
  void EditEntry(int index, const std::function<void(GlyphEntry&)>& change) {
    GlyphEntry entry = EditedDocument().Entry(index);
    change(entry);
    SetEntry(index, entry);
  }
  void SetTable(const GlyphTable& table) {
    Edit([&](EditSnapshot& edit) { edit.table = table; });
  }
  void SetText(ParameterField field, const std::string& text) {
    ParameterTexts texts = EditedDocument().Texts();
    texts[field] = text;
    EditedDocument().ApplyTexts(texts);
    AsLoaded();
  }

 private:
  void AsLoaded() { EditedDocument().MarkLoaded(EditedDocument().BackgroundPath()); }

  // The fixture's document: reached once the fixture is built.
  virtual EditDocument& EditedDocument() = 0;
};

}  // namespace tesnik::testing
