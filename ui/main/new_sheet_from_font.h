#pragma once

#include <string>

namespace tesnik {

class EditDocument;
struct FontSheet;
struct ToolContext;

// File > New sheet from a font...: the sheet generator's dialog; on OK its sheet and table
// replace the edit's. Returns whether the edit changed.
bool NewSheetFromFont(const ToolContext& tools);

// Lays a generated sheet over the edit as one step: the sheet becomes the reference picture,
// named by the PNG it was saved to (so a saved preset's Background loads it again), the whole
// table is the sheet's (entries it does not cut are zeroed) and the parameter texts are the
// ones the sheet was made for.
void ApplyFontSheet(EditDocument& document, const FontSheet& sheet, const std::string& savedPath);

}  // namespace tesnik
