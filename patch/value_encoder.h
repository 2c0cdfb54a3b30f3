#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_boxes.h"

namespace tesnik {

using Bytes = std::vector<std::uint8_t>;

// The value encodings that turn numbers and texts into the bytes written into the
// executable, with the two flags they keep for the run. The routines that can fail report
// it themselves in a message box (OK only, no icon, title "Tesnik") and still return a
// usable value.
class ValueEncoder {
 public:
  explicit ValueEncoder(MessageBoxes& messages);

  // Set by every SingleBits call: true when its value was below zero.
  bool NegativeClamped = false;
  // Set by the first failure of HexToNumber; never cleared during the run.
  bool HexErrorShown = false;

  static std::string ReverseHexBytes(std::string_view hex);
  static std::uint8_t SignedByte(std::int16_t value);
  std::string FixedHex(const std::string& decimalText, std::uint8_t digits);
  Bytes HexToBytes(const std::string& hex);
  std::int32_t SingleBits(double value);
  std::int32_t HexToNumber(const std::string& hex);
  Bytes SingleBytes(double value);

 private:
  void Tell(const std::string& text);
  MessageBoxes& messages_;
};

}  // namespace tesnik
