#include "patch/value_encoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tests/patch/recording_messages.h"

namespace tesnik {
namespace {

const std::string kFloatError =
    "Error during DEC>IEEE-754 float conversion. Check if you have set correct value.\r\nSrc= ";
const std::string kHexError =
    "There was an error when converting some hexadecimal value to a decimal.\r\n"
    "Make sure that you haven't entered wrong data.\r\nSource string: ''";
const std::string kShortHex =
    "Warning: error during byte array conversion. Source hex string length is less than 2 "
    "chars.\r\nSource string: ''";

class ValueEncoderTest : public ::testing::Test {
 protected:
  RecordingMessages messages;
  ValueEncoder encoder{messages};
};

TEST_F(ValueEncoderTest, SingleBytesEncodesLittleEndianSinglesAndClampsNegatives) {
  struct Case {
    double value;
    Bytes bytes;
    bool clamped;
  };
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
    EXPECT_EQ(encoder.SingleBytes(c.value), c.bytes) << c.value;
    EXPECT_EQ(encoder.NegativeClamped, c.clamped) << c.value;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ValueEncoderTest, SingleBitsRefusesNegativeZeroAndValuesBeyondTheSingleRange) {
  EXPECT_EQ(encoder.SingleBits(448), 0x43E00000);
  EXPECT_EQ(encoder.SingleBits(-0.0), 0);
  EXPECT_FALSE(encoder.NegativeClamped);
  EXPECT_EQ(encoder.SingleBits(1e39), 0);  // would be infinity
  EXPECT_EQ(encoder.SingleBytes(std::numeric_limits<double>::max()), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{Notice(kFloatError + "0"),
                                                        Notice(kFloatError + "1E+39"),
                                                        Notice(kFloatError + "1.79769313486232E+308")}));
}

TEST_F(ValueEncoderTest, HexTextRoutines) {
  for (const auto& [hex, reversed] : std::vector<std::pair<std::string, std::string>>{
           {"43E00000", "0000E043"}, {"A1B2C3D4", "D4C3B2A1"}, {"", ""}, {"AB", "AB"},
           // Odd lengths drop the first character and the last two.
           {"ABCDE", "BC"}, {"ABCDEFG", "DEBC"}, {"A", ""}, {"ABC", ""}}) {
    EXPECT_EQ(ValueEncoder::ReverseHexBytes(hex), reversed) << hex;
  }

  EXPECT_EQ(encoder.FixedHex("255", 8), "000000FF");
  EXPECT_EQ(encoder.FixedHex("291", 2), "23");
  EXPECT_EQ(encoder.FixedHex("0", 3), "000");
  EXPECT_EQ(encoder.FixedHex("1138753536", 8), "43E00000");
  EXPECT_EQ(encoder.FixedHex("2147483647", 8), "7FFFFFFF");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(encoder.FixedHex("12 px", 4), "0000");
  EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{Notice(
                                "Warning: possible error during DEC>HEX conversion. You have "
                                "entered incorrect value (12 px).")}));
}

TEST_F(ValueEncoderTest, SignedByteWrapsNegativesAndZeroesTheRest) {
  for (const auto& [value, byte] : std::vector<std::pair<std::int16_t, int>>{
           {0, 0}, {127, 127}, {128, 0}, {-1, 255}, {-128, 128}, {-129, 0}, {32767, 0}, {-32768, 0}}) {
    EXPECT_EQ(ValueEncoder::SignedByte(value), byte) << value;
  }
}

TEST_F(ValueEncoderTest, HexToBytesReadsPairsAndWarnsOnShortText) {
  EXPECT_EQ(encoder.HexToBytes("0A0b"), (Bytes{0x0A, 0x0B}));
  EXPECT_EQ(encoder.HexToBytes("ABC"), (Bytes{0xAB}));
  EXPECT_EQ(encoder.HexToBytes("9090909090909090"), Bytes(8, 0x90));
  EXPECT_EQ(encoder.HexToNumber(""), 0);
  EXPECT_EQ(encoder.HexToNumber("ff"), 255);
  EXPECT_TRUE(messages.shown.empty());

  EXPECT_EQ(encoder.HexToBytes("5"), (Bytes{0}));
  EXPECT_EQ(encoder.HexToBytes(""), (Bytes{0}));
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{Notice(kShortHex + "5''"), Notice(kShortHex + "''")}));
  EXPECT_FALSE(encoder.HexErrorShown);
}

TEST_F(ValueEncoderTest, BadHexDigitsAreReportedOnceInTheRun) {
  EXPECT_EQ(encoder.HexToBytes("0GZZ11-1"), (Bytes{0x00, 0x00, 0x11, 0x00}));
  EXPECT_TRUE(encoder.HexErrorShown);
  EXPECT_EQ(encoder.HexToBytes("XY7F"), (Bytes{0x00, 0x7F}));
  EXPECT_EQ(encoder.HexToNumber(" +"), 0);
  EXPECT_EQ(messages.shown, (std::vector<ShownMessage>{Notice(kHexError + "0G''")}));
  EXPECT_TRUE(encoder.HexErrorShown);
}


}  // namespace
}  // namespace tesnik
