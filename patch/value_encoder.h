#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesnik {

using Bytes = std::vector<std::uint8_t>;

// What can go wrong in an encoding. The routines still return a usable value; the patch
// decides how to tell the user.
enum class EncodingProblem {
  DecimalToHex,  // a decimal text that FixedHex cannot read
  ShortHex,      // a hex text shorter than one byte
  HexDigits,     // a pair that is not hexadecimal; told once in a run
  SingleRange,   // a value that does not fit a positive single
};

struct EncodingMessage {
  EncodingProblem problem = EncodingProblem::DecimalToHex;
  std::string text;
  friend bool operator==(const EncodingMessage&, const EncodingMessage&) = default;
};

// An encoding's result with what went wrong on the way, in the order it happened.
template <class Value>
struct Encoded {
  Value value{};
  // True when a single's value was below zero and was written as zero.
  bool negativeClamped = false;
  std::vector<EncodingMessage> messages;
};

// The value encodings that turn numbers and texts into the bytes written into the
// executable. They have no side effects: every message comes back with the result.
std::string ReverseHexBytes(std::string_view hex);
std::uint8_t SignedByte(std::int16_t value);
Encoded<std::string> FixedHex(const std::string& decimalText, std::uint8_t digits);
Encoded<Bytes> HexToBytes(const std::string& hex);
Encoded<std::int32_t> SingleBits(double value);
Encoded<std::int32_t> HexToNumber(const std::string& hex);
// The four little-endian bytes of SingleBits: the bytes of the text route
// HexToBytes(ReverseHexBytes(FixedHex(IntText(bits), 8))), computed directly.
Encoded<Bytes> SingleBytes(double value);

}  // namespace tesnik
