#pragma once

#include <string>
#include <string_view>

namespace tesnik {

// One preset line split into its lower-case key and its value.
struct KeyValue {
  std::string key;
  std::string value;
  friend bool operator==(const KeyValue&, const KeyValue&) = default;
};

// Splits one line of a preset file. Section lines, comment lines and blank lines are skipped:
// empty key, empty value.
KeyValue ParseKeyValue(std::string_view line);

}  // namespace tesnik
