#pragma once

#include <string>
#include <string_view>

namespace tesnik {

// The key/value line parser of preset files.
class KeyValueParser {
 public:
  // Splits one line into a value (returned) and a lower-case key (left in ParsedKey).
  // Section lines, comment lines and blank lines are skipped: empty value, empty key.
  std::string ParseKeyValue(std::string_view line);

  std::string ParsedKey;
};

}  // namespace tesnik
