/*
 * Checks the encoders that turn numbers into patch bytes. SingleBits gives the IEEE-754 single bit
 * pattern of a value as an int32, FixedHex writes decimal text as fixed-width hex, ReverseHexBytes
 * reorders hex pairs, and HexToBytes and HexToNumber read hex text back. SingleBytes does the
 * whole route in one step. Each returns an Encoded result that carries its value, a list of
 * EncodingMessage texts with their problem kinds and, for singles, a negativeClamped flag. The
 * expected wordings are spelled out in full, line breaks and quotes included, so any change of
 * text is caught.
 */
#include "patch/value_encoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/number_text.h"


namespace tesnik {
namespace {

// Tests append the refused value as it is printed, for example "0" for -0.0 and "1E+39" for 1e39.
const std::string kFloatError =
    "Error during DEC>IEEE-754 float conversion. Check if you have set correct value.\r\nSrc= ";
// Each bad source is appended and followed by two more quotes, so a pair "0G" reads as ''0G''.
const std::string kHexError =
    "There was an error when converting some hexadecimal value to a decimal.\r\n"
    "Make sure that you haven't entered wrong data.\r\nSource string: ''";
const std::string kShortHex =
    "Warning: error during byte array conversion. Source hex string length is less than 2 "
    "chars.\r\nSource string: ''";

using Texts = std::vector<std::string>;

// The texts of an encoding's messages, in order.
template <class Value>
Texts TextsOf(const Encoded<Value>& encoded) {
  // Only the texts are kept, so a test compares wording alone and checks the problem kinds
  // separately.
  Texts texts;
  for (const EncodingMessage& message : encoded.messages) texts.push_back(message.text);
  return texts;
}

TEST(ValueEncoderTest, SingleBytesEncodesLittleEndianSinglesAndClampsNegatives) {
  struct Case {
    double value;
    Bytes bytes;
    bool clamped;
  };
  // The bytes are little-endian: 448 is 0x43E00000 and is stored as 00 00 E0 43. Negative values
  // become four zero bytes with the clamp flag, while 3.4e38 still fits the single range.
  const std::vector<Case> cases = {
      {448, {0x00, 0x00, 0xE0, 0x43}, false},       {224, {0x00, 0x00, 0x60, 0x43}, false},
      {0, {0, 0, 0, 0}, false},                     {0.075, {0x9A, 0x99, 0x99, 0x3D}, false},
      {1.0 / 240, {0x89, 0x88, 0x88, 0x3B}, false}, {1.0 / 512, {0x00, 0x00, 0x00, 0x3B}, false},
      {1.0 / 800, {0x0A, 0xD7, 0xA3, 0x3A}, false}, {1.0 / 600, {0x0E, 0x74, 0xDA, 0x3A}, false},
      {240, {0x00, 0x00, 0x70, 0x43}, false},       {512, {0x00, 0x00, 0x00, 0x44}, false},
      {-0.001, {0, 0, 0, 0}, true},                 {1, {0x00, 0x00, 0x80, 0x3F}, false},
      {-1e300, {0, 0, 0, 0}, true},                 {3.4e38, {0x9E, 0xC9, 0x7F, 0x7F}, false},
  };
  for (const Case& c : cases) {
    const Encoded<Bytes> encoded = SingleBytes(c.value);
    EXPECT_EQ(encoded.value, c.bytes) << c.value;
    EXPECT_EQ(encoded.negativeClamped, c.clamped) << c.value;
    // Clamping a negative sets only the flag and adds no message.
    EXPECT_TRUE(encoded.messages.empty()) << c.value;
  }
}

// The direct SingleBytes gives the bytes and messages of the route through decimal and hex
// text, for every kind of value the table and the fields produce.
TEST(ValueEncoderTest, SingleBytesMatchesTheTextRoute) {
  // The edge cases are signed zeros, values past the single range, the largest finite single,
  // values below and inside the single denormals, and the double extremes.
  std::vector<double> values = {0.0, -0.0, 1e39, -1e39, 3.4e38, 3.4028235e38, 1e-46, 1e-40,
                                std::numeric_limits<double>::max(), -std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min()};
  for (int unit = -300; unit <= 300; ++unit) {  // x and y, with left pixels taken off
    // These are x and y units from -300 to 300 over 255, less 0 to 4 left pixels of about one
    // 255th each, rounded to 6 places.
    for (int left = 0; left <= 4; ++left) values.push_back(RoundTo(unit / 255.0 - left * 0.003921568, 6));
  }
  // Each resolution from 1 to 4096 is added along with its reciprocal.
  for (int resolution = 1; resolution <= 4096; ++resolution) {
    values.push_back(resolution);
    values.push_back(1.0 / resolution);
  }
  std::uint64_t seed = 12345;
  for (int k = 0; k < 20000; ++k) {  // texts of every magnitude in the spacing and factor fields
    // This is a 64-bit linear congruential step. Unsigned overflow wraps modulo 2^64, so the
    // sequence is the same on every run.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits divided by 2^53 give a value in [0, 1).
    const double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
    // The lowest bit picks the sign, and bits 3 to 9 give 0..127, which minus 64 picks a power of
    // ten from 10^-64 to 10^63.
    values.push_back((seed & 1 ? -1 : 1) * mantissa * std::pow(10.0, static_cast<int>(seed >> 3 & 127) - 64));
  }
  for (double value : values) {
    const Encoded<std::int32_t> bits = SingleBits(value);
    // The text route writes the bit pattern as decimal text, makes 8 hex digits of it, reverses
    // the pairs to little-endian order and parses them into bytes.
    const Encoded<std::string> hex = FixedHex(IntText(bits.value), 8);
    const Encoded<Bytes> textRoute = HexToBytes(ReverseHexBytes(hex.value));
    const Encoded<Bytes> direct = SingleBytes(value);
    ASSERT_EQ(direct.value, textRoute.value) << value;
    ASSERT_EQ(direct.negativeClamped, bits.negativeClamped) << value;
    ASSERT_TRUE(hex.messages.empty() && textRoute.messages.empty()) << value;
    // All messages must come from the single conversion itself, since the hex and byte steps are
    // required to add none.
    ASSERT_EQ(direct.messages, bits.messages) << value;
  }
}

TEST(ValueEncoderTest, SingleBitsRefusesNegativeZeroAndValuesBeyondTheSingleRange) {
  const Encoded<std::int32_t> plain = SingleBits(448);
  EXPECT_EQ(plain.value, 0x43E00000);
  EXPECT_TRUE(plain.messages.empty());
  // Unlike -0.001, which is clamped silently, -0.0 gives zero bits with an error message and no
  // clamp flag.
  const Encoded<std::int32_t> negativeZero = SingleBits(-0.0);
  EXPECT_EQ(negativeZero.value, 0);
  EXPECT_FALSE(negativeZero.negativeClamped);
  EXPECT_EQ(TextsOf(negativeZero), Texts{kFloatError + "0"});
  // 1e39 lies past the largest single, so the value is 0 and the problem kind is SingleRange.
  const Encoded<std::int32_t> infinite = SingleBits(1e39);  // would be infinity
  EXPECT_EQ(infinite.value, 0);
  EXPECT_EQ(TextsOf(infinite), Texts{kFloatError + "1E+39"});
  EXPECT_EQ(infinite.messages[0].problem, EncodingProblem::SingleRange);
  const Encoded<Bytes> largest = SingleBytes(std::numeric_limits<double>::max());
  EXPECT_EQ(largest.value, (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(TextsOf(largest), Texts{kFloatError + "1.79769313486232E+308"});
}

TEST(ValueEncoderTest, HexTextRoutines) {
  for (const auto& [hex, reversed] : std::vector<std::pair<std::string, std::string>>{
           {"43E00000", "0000E043"}, {"A1B2C3D4", "D4C3B2A1"}, {"", ""}, {"AB", "AB"},
           // Odd lengths drop the first character and the last two.
           {"ABCDE", "BC"}, {"ABCDEFG", "DEBC"}, {"A", ""}, {"ABC", ""}}) {
    EXPECT_EQ(ReverseHexBytes(hex), reversed) << hex;
  }

  // FixedHex keeps the low digits: 291 is 0x123, and with 2 digits it becomes "23". Shorter
  // results are padded with zeros, so 0 with 3 digits gives "000".
  for (const auto& [decimal, digits, hex] : std::vector<std::tuple<std::string, int, std::string>>{
           {"255", 8, "000000FF"}, {"291", 2, "23"}, {"0", 3, "000"},
           {"1138753536", 8, "43E00000"}, {"2147483647", 8, "7FFFFFFF"}}) {
    const Encoded<std::string> encoded = FixedHex(decimal, static_cast<std::uint8_t>(digits));
    EXPECT_EQ(encoded.value, hex) << decimal;
    EXPECT_TRUE(encoded.messages.empty()) << decimal;
  }
  // Text that is not a number gives zeros at the requested width, along with a warning that quotes
  // the text.
  const Encoded<std::string> bad = FixedHex("12 px", 4);
  EXPECT_EQ(bad.value, "0000");
  EXPECT_EQ(TextsOf(bad), Texts{"Warning: possible error during DEC>HEX conversion. You have "
                                "entered incorrect value (12 px)."});
}

TEST(ValueEncoderTest, SignedByteWrapsNegativesAndZeroesTheRest) {
  // Values from 0 to 127 are kept, values from -1 to -128 become 256 plus the value (-1 gives 255
  // and -128 gives 128), and all others give 0.
  for (const auto& [value, byte] : std::vector<std::pair<std::int16_t, int>>{
           {0, 0}, {127, 127}, {128, 0}, {-1, 255}, {-128, 128}, {-129, 0}, {32767, 0}, {-32768, 0}}) {
    EXPECT_EQ(SignedByte(value), byte) << value;
  }
}

TEST(ValueEncoderTest, HexToBytesReadsPairsAndWarnsOnShortText) {
  // Lower-case digits are read, and in "ABC" the odd last digit is dropped without a message,
  // which leaves one byte.
  for (const auto& [hex, bytes] : std::vector<std::pair<std::string, Bytes>>{
           {"0A0b", {0x0A, 0x0B}}, {"ABC", {0xAB}}, {"9090909090909090", Bytes(8, 0x90)}}) {
    const Encoded<Bytes> encoded = HexToBytes(hex);
    EXPECT_EQ(encoded.value, bytes) << hex;
    EXPECT_TRUE(encoded.messages.empty()) << hex;
  }
  EXPECT_EQ(HexToNumber("").value, 0);
  EXPECT_EQ(HexToNumber("ff").value, 255);
  EXPECT_TRUE(HexToNumber("ff").messages.empty());

  // Text shorter than two characters gives a single zero byte and a ShortHex message.
  const Encoded<Bytes> odd = HexToBytes("5");
  EXPECT_EQ(odd.value, (Bytes{0}));
  EXPECT_EQ(TextsOf(odd), Texts{kShortHex + "5''"});
  const Encoded<Bytes> empty = HexToBytes("");
  EXPECT_EQ(empty.value, (Bytes{0}));
  EXPECT_EQ(TextsOf(empty), Texts{kShortHex + "''"});
  EXPECT_EQ(empty.messages[0].problem, EncodingProblem::ShortHex);
}

// Every bad pair is returned; the patch command tells only the first of the run.
TEST(ValueEncoderTest, BadHexDigitsAreReturnedPerPair) {
  // The pairs are "0G", "ZZ", "11" and "-1". Each bad pair becomes 0 with its own message and the
  // good pair keeps its value, so there are four bytes and three messages.
  const Encoded<Bytes> encoded = HexToBytes("0GZZ11-1");
  EXPECT_EQ(encoded.value, (Bytes{0x00, 0x00, 0x11, 0x00}));
  EXPECT_EQ(TextsOf(encoded), (Texts{kHexError + "0G''", kHexError + "ZZ''", kHexError + "-1''"}));
  for (const EncodingMessage& message : encoded.messages) {
    EXPECT_EQ(message.problem, EncodingProblem::HexDigits);
  }
  const Encoded<Bytes> second = HexToBytes("XY7F");
  EXPECT_EQ(second.value, (Bytes{0x00, 0x7F}));
  EXPECT_EQ(TextsOf(second), Texts{kHexError + "XY''"});
  // A blank and a sign are not taken as hex digits; the whole text is reported and read as 0.
  EXPECT_EQ(HexToNumber(" +").value, 0);
  EXPECT_EQ(TextsOf(HexToNumber(" +")), Texts{kHexError + " +''"});
}

}  // namespace
}  // namespace tesnik
