/*
 * Returns the version string that the build defines as TESNIK_VERSION.
 */
#include "ui/main/program_version.h"

namespace tesnik {

const char* ProgramVersion() { return TESNIK_VERSION; }

}  // namespace tesnik
