#include "patch/value_encoder.h"

#include <bit>
#include <cmath>

#include "core/errors.h"
#include "core/number_text.h"

namespace tesnik {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Upper-case hexadecimal digits of a 32-bit pattern, without leading zeros ("0" for zero).
std::string HexDigits(std::uint32_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), kHexDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return digits;
}

void Append(std::vector<EncodingMessage>& to, std::vector<EncodingMessage>&& more) {
  for (EncodingMessage& message : more) to.push_back(std::move(message));
}

}  // namespace

// The pairs are taken from the end, two characters at a time. On an odd length the walk
// starts one character earlier and stops before the first character, as it always has.
std::string ReverseHexBytes(std::string_view hex) {
  std::string reversed;
  const std::ptrdiff_t length = static_cast<std::ptrdiff_t>(hex.size());
  const std::ptrdiff_t first = length % 2 == 0 ? length - 1 : length - 3;  // counted from 1
  for (std::ptrdiff_t position = first; position >= 1; position -= 2) {
    reversed += hex.substr(static_cast<std::size_t>(position - 1), 2);
  }
  return reversed;
}

std::uint8_t SignedByte(std::int16_t value) {
  if (value > 127 || value < -128) return 0;
  return static_cast<std::uint8_t>(value < 0 ? 256 + value : value);
}

Encoded<std::string> FixedHex(const std::string& decimalText, std::uint8_t digits) {
  Encoded<std::string> result;
  std::string& hex = result.value;
  try {
    // A negative value shows its 32-bit two's complement pattern.
    hex = HexDigits(static_cast<std::uint32_t>(ToInt32(StrictParse(decimalText))));
  } catch (const ConversionError&) {
    result.messages.push_back(
        {EncodingProblem::DecimalToHex,
         "Warning: possible error during DEC>HEX conversion. You have entered incorrect value (" +
             decimalText + ")."});
    hex = "0";
  }
  if (hex.size() < digits) hex.insert(0, digits - hex.size(), '0');
  if (hex.size() > digits) hex.erase(0, hex.size() - digits);
  return result;
}

Encoded<Bytes> HexToBytes(const std::string& hex) {
  Encoded<Bytes> result;
  std::string source = hex;
  if (source.size() < 2) {
    result.messages.push_back(
        {EncodingProblem::ShortHex,
         "Warning: error during byte array conversion. Source hex string length is less than 2 "
         "chars.\r\nSource string: ''" +
             hex + "''"});
    source = "00";
  }
  result.value.resize(source.size() / 2);
  for (std::size_t k = 0; k < result.value.size(); ++k) {
    Encoded<std::int32_t> number = HexToNumber(source.substr(2 * k, 2));
    result.value[k] = static_cast<std::uint8_t>(number.value);
    Append(result.messages, std::move(number.messages));
  }
  return result;
}

Encoded<std::int32_t> SingleBits(double value) {
  Encoded<std::int32_t> result;
  result.negativeClamped = value < 0;
  if (result.negativeClamped) value = 0;
  const float single = ToSingle(value);
  const std::uint32_t pattern = std::bit_cast<std::uint32_t>(single);
  // A value beyond the single range would become infinity, and a pattern with its top bit
  // set (negative zero) does not fit a 32-bit signed combination: neither reaches the file.
  if (!std::isfinite(single) || (pattern & 0x80000000u) != 0) {
    result.messages.push_back(
        {EncodingProblem::SingleRange,
         "Error during DEC>IEEE-754 float conversion. Check if you have set correct value.\r\n"
         "Src= " +
             DoubleText(value)});
    return result;
  }
  result.value = static_cast<std::int32_t>(pattern);
  return result;
}

Encoded<std::int32_t> HexToNumber(const std::string& hex) {
  Encoded<std::int32_t> result;
  if (hex.empty()) return result;
  try {
    result.value = ToInt32(StrictParse("&H" + hex));
  } catch (const ConversionError&) {
    result.messages.push_back(
        {EncodingProblem::HexDigits,
         "There was an error when converting some hexadecimal value to a decimal.\r\n"
         "Make sure that you haven't entered wrong data.\r\nSource string: ''" +
             hex + "''"});
  }
  return result;
}

Encoded<Bytes> SingleBytes(double value) {
  // SingleBits gives a pattern from 0 to 0x7FFFFFFF, whose decimal text, eight hex digits
  // and pairs always convert: the text route reduces to the pattern's little-endian bytes.
  Encoded<std::int32_t> bits = SingleBits(value);
  const auto pattern = static_cast<std::uint32_t>(bits.value);
  return {Bytes{static_cast<std::uint8_t>(pattern), static_cast<std::uint8_t>(pattern >> 8),
                static_cast<std::uint8_t>(pattern >> 16), static_cast<std::uint8_t>(pattern >> 24)},
          bits.negativeClamped, std::move(bits.messages)};
}

}  // namespace tesnik
