#pragma once

#include "core/parameter_texts.h"
#include "patch/table_import.h"

namespace tesnik {

// The file filter of the open dialogs that look for the game's program.
// A game copied from Windows often names its program TOMB4.EXE: the patterns take any case.
inline constexpr const char* kExecutableFilter =
    "tomb4.exe|[Tt][Oo][Mm][Bb]4.[Ee][Xx][Ee]|Programs|*.[Ee][Xx][Ee]|All files|*";

class EditDocument;
struct ToolContext;

// Import table from tomb4.exe: asks for the file, checks it, reads the table back with the
// AddPixelsLeft, AddPixelsRight and BaselineAbs fields and applies it; failures and inexact
// characters are told in a message box; the status line names the file read. Returns whether
// the edit changed.
bool ImportTable(const ToolContext& tools);
// Lays an imported table and its fields over the edit, as one step.
void ApplyImportedTable(EditDocument& document, const ImportedTable& imported);

}  // namespace tesnik
