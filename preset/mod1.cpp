// STUB: key/value line parser. To be replaced.
#include "preset/mod1.h"

namespace tesnik {
std::string Mod1::ParseKeyValue(std::string_view) { ParsedKey.clear(); return {}; }
}  // namespace tesnik
