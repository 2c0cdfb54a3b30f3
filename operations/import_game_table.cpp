/*
 * Reads the character table back from a program file and turns any thrown error into a Failure
 * under the import headline.
 */
#include "operations/import_game_table.h"

#include <exception>
#include <string>

#include "core/errors.h"
#include "core/message_texts.h"

namespace tesnik {

Outcome<ImportedTable> ImportGameTable(const std::filesystem::path& exe, const ParameterTexts& madeWith) {
  try {
    return ImportTableFromFile(exe, madeWith.AddPixelsLeft, madeWith.AddPixelsRight, madeWith.BaselineAbs);
  } catch (const ConversionError& error) {
    // Every ConversionError is reported as being about BaselineAbs, and the failure quotes that
    // text before the reason.
    return Failure{kImportError, "BaselineAbs '" + madeWith.BaselineAbs + "': " + error.what()};
  } catch (const std::exception& error) {
    return Failure{kImportError, error.what()};
  }
}

}  // namespace tesnik
