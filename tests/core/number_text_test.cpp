/*
 * Checks the number conversions behind preset texts. LenientParse takes the leading number of any
 * text and gives 0 when there is none, while StrictParse demands exactly one number and throws
 * otherwise. The To and 16-bit helpers round halves to even and throw OverflowError out of range.
 * DoubleText keeps 15 significant digits and SingleText 7, and exponent form appears from 1E+15 up
 * and below 0.0001. VisibleText, ZeroPad and ParameterTextAsLoaded build texts for messages and
 * presets on top of these.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/errors.h"

namespace tesnik {
namespace {

// Largest finite double: LenientParse clamps an overflowing exponent to it, keeping the sign,
// instead of returning infinity.
constexpr double kMax = std::numeric_limits<double>::max();

struct ParseCase {
  std::string text;
  double value;
};

TEST(LenientParse, ReadsTheLeadingNumberAndIgnoresBlanksAnywhere) {
  // Blanks are dropped wherever they stand, then reading stops at the first character that can't
  // continue the number: "1.2.3" stops at the second point (1.2), "1,5" at the comma (1), "&o19"
  // at the 9 (octal 1), and "&O17" is 1*8+7 = 15. An exponent without digits is ignored ("1e" is
  // 1), and text that doesn't start with a number is 0.
  const std::vector<ParseCase> cases = {
      {"240", 240},          {" 2 4\t0\n", 240},     {"240 px", 240},     {"12abc", 12},
      {"-12.5", -12.5},      {"- 1 2.5", -12.5},     {"+7", 7},           {".5", 0.5},
      {"1.", 1},             {"1.2.3", 1.2},         {"1,5", 1},          {"1.5e3", 1500},
      {"1.5E+3", 1500},      {"25e-2", 0.25},        {"1 e 2", 100},      {"1e", 1},
      {"1e+", 1},            {"&HFF", 255},          {"&hff", 255},       {"&H 1F", 31},
      {"&O17", 15},          {"&o19", 1},            {"&H", 0},           {"&HG", 0},
      {"", 0},               {"   ", 0},              {"abc", 0},          {"px 240", 0},
      {".", 0},              {"-", 0},               {"1e999", kMax},     {"-1e999", -kMax},
      {"1e-999", 0},         {"0.0000e999", 0},      {"0.600", 0.6},
  };
  for (const ParseCase& c : cases) {
    // No case expects -1, so a call that throws also fails the equality check.
    double value = -1;
    EXPECT_NO_THROW(value = LenientParse(c.text)) << "'" << c.text << "'";
    EXPECT_EQ(value, c.value) << "'" << c.text << "'";
  }
}

TEST(StrictParse, AcceptsOneNumberWithBlanksAroundIt) {
  const std::vector<ParseCase> cases = {
      {"0", 0},     {"  12.5 ", 12.5}, {"\t-3\t", -3}, {"+4", 4},       {".5", 0.5},
      {"1.", 1},    {"1e3", 1000},     {"2.5E-1", 0.25}, {"&HFF", 255}, {"&o17", 15},
      {"0.075", 0.075},
  };
  for (const ParseCase& c : cases) {
    double value = -1;
    EXPECT_NO_THROW(value = StrictParse(c.text)) << "'" << c.text << "'";
    EXPECT_EQ(value, c.value) << "'" << c.text << "'";
  }
}

TEST(StrictParse, RejectsAnythingButOneNumber) {
  // Unlike LenientParse, blanks inside the number are not skipped, so "1 2" and "- 1" fail, as
  // does trailing text or an exponent or hex prefix without digits; all of these are
  // TypeMismatchError, while the overflowing value below throws ConversionError.
  for (const std::string text :
       {"", " ", "abc", "12abc", "1 2", "240 px", ".", "-", "1e", "&H", "&HG", "1.2.3",
        "0,075", "- 1"}) {
    EXPECT_THROW(StrictParse(text), TypeMismatchError) << "'" << text << "'";
  }
  // A number too large for a double is still a conversion failure, never infinity.
  EXPECT_THROW(StrictParse("1e999"), ConversionError);
}

// The value is rounded to the nearest whole number with halves to even, then checked against the
// type: 32767.5 rounds up to 32768 and fails, while -32768.5 rounds to the even -32768 and fits;
// NaN and infinity fail too.
TEST(IntegerConversion, RoundsHalvesToEvenAndChecksTheWidth) {
  struct Case {
    double value;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{2.5, 2},      {3.5, 4},          {-2.5, -2},
                                         {-3.5, -4},    {0.4999, 0},       {2.51, 3},
                                         {32767.4, 32767}, {-32768.5, -32768}}) {
    EXPECT_EQ(ToInt16(c.value), c.expected) << c.value;
  }
  for (double bad : {32767.5, -32768.6, 1e9, std::nan(""), std::numeric_limits<double>::infinity()}) {
    EXPECT_THROW(ToInt16(bad), OverflowError) << bad;
  }

  EXPECT_EQ(ToInt32(2147483646.5), 2147483646);
  // -2147483647 - 1 spells the smallest int, since 2147483648 on its own is not an int literal.
  EXPECT_EQ(ToInt32(-2147483648.4), -2147483647 - 1);
  EXPECT_THROW(ToInt32(2147483647.5), OverflowError);
  EXPECT_THROW(ToInt32(-2147483649.0), OverflowError);

  EXPECT_EQ(ToByte(254.5), 254);
  // -0.5 rounds to the even 0, which a byte holds; -0.6 rounds to -1 and fails.
  EXPECT_EQ(ToByte(-0.5), 0);
  EXPECT_THROW(ToByte(255.5), OverflowError);
  EXPECT_THROW(ToByte(-0.6), OverflowError);
}

// Results are checked against -32768..32767: 32767 - (-999) = 33766 fails, while -256 * 128 =
// -32768 just fits.
TEST(SixteenBitArithmetic, FailsWhenTheResultLeavesTheRange) {
  EXPECT_EQ(Add16(32766, 1), 32767);
  EXPECT_THROW(Add16(32767, 1), OverflowError);
  EXPECT_EQ(Sub16(-32767, 1), -32768);
  EXPECT_THROW(Sub16(-32768, 1), OverflowError);
  EXPECT_THROW(Sub16(32767, -999), OverflowError);
  EXPECT_EQ(Mul16(-256, 128), -32768);
  EXPECT_THROW(Mul16(256, 128), OverflowError);
}

TEST(Arithmetic, DividesTruncatesFloorsAndRounds) {
  EXPECT_EQ(Divide(1, 4), 0.25);
  EXPECT_THROW(Divide(0, 0), DivisionByZeroError);
  // Negative zero counts as a zero divisor as well.
  EXPECT_THROW(Divide(1, -0.0), DivisionByZeroError);
  EXPECT_EQ(Truncate(-2.7), -2);
  EXPECT_EQ(Floor(-2.2), -3);
  // Halves go to even at the chosen digit too: 0.125 to two places gives 0.12, 0.375 gives 0.38.
  EXPECT_EQ(RoundTo(0.125, 2), 0.12);
  EXPECT_EQ(RoundTo(0.375, 2), 0.38);
  EXPECT_EQ(RoundTo(2.5, 0), 2);
  // 100/255 - 0.003921568 is 0.3882352..., so six places give 0.388235; 10/255 is 0.0392156... and
  // gives 0.039216.
  EXPECT_EQ(RoundTo(100.0 / 255 - 0.003921568, 6), 0.388235);
  EXPECT_EQ(RoundTo(10.0 / 255, 6), 0.039216);
  // A huge value comes back unchanged.
  EXPECT_EQ(RoundTo(1e300, 6), 1e300);
  EXPECT_EQ(ToSingle(0.1), 0.1f);
}

// Trailing zeros and the sign of zero are dropped; 999999999999999.9 rounds at 15 digits to
// 1000000000000000 and is written 1E+15. Exponents carry a sign and at least two digits.
TEST(NumberText, DoublesTakeFifteenDigitsAndSinglesSeven) {
  struct Case {
    double value;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{10.0 / 255, "0.0392156862745098"},
                                         {1.0 / 3, "0.333333333333333"},
                                         {0.1 + 0.2, "0.3"},
                                         {100, "100"},
                                         {0, "0"},
                                         {-0.0, "0"},
                                         {-2.5, "-2.5"},
                                         {123456789012345, "123456789012345"},
                                         {999999999999999.9, "1E+15"},
                                         {1e15, "1E+15"},
                                         {-1.5e15, "-1.5E+15"},
                                         {3.4e38, "3.4E+38"},
                                         {0.0001, "0.0001"},
                                         {0.00001, "1E-05"},
                                         {1.25e-7, "1.25E-07"},
                                         {1e100, "1E+100"}}) {
    EXPECT_EQ(DoubleText(c.value), c.text) << c.text;
  }

  struct SingleCase {
    float value;
    std::string text;
  };
  // Seven significant digits: 12345678 becomes 1.234568E+07, while 1234567 still fits and stays
  // fixed.
  for (const SingleCase& c : std::vector<SingleCase>{{0.1f, "0.1"},
                                                     {1.0f / 3, "0.3333333"},
                                                     {0.075f, "0.075"},
                                                     {1234567.0f, "1234567"},
                                                     {1e7f, "1E+07"},
                                                     {12345678.0f, "1.234568E+07"},
                                                     {-0.00001f, "-1E-05"}}) {
    EXPECT_EQ(SingleText(c.value), c.text) << c.text;
  }

  EXPECT_EQ(IntText(-32768), "-32768");
  EXPECT_EQ(IntText(1138753536), "1138753536");
}

// Zeros go in front of the whole text, sign included, so "-5" becomes "0-5"; text already at or
// past the length comes back as is.
TEST(ZeroPad, PadsToTheLengthAndNeverCuts) {
  EXPECT_EQ(ZeroPad("7", 3), "007");
  EXPECT_EQ(ZeroPad("-5", 3), "0-5");
  EXPECT_EQ(ZeroPad("1234", 3), "1234");
  EXPECT_EQ(ZeroPad("", 2), "00");
}

// Bytes of a file quoted in a message: a terminal gets no escape sequence, bell or line end.
TEST(VisibleText, EscapesControlCharactersAndKeepsEveryOtherByte) {
  EXPECT_EQ(VisibleText("plain 240,5 \xE9"), "plain 240,5 \xE9");
  // The explicit length 11 keeps the NUL byte in the string. Tab shows as \t, but CR, LF and DEL
  // as \x0D, \x0A and \x7F; the high byte \xE9 above passes through.
  EXPECT_EQ(VisibleText(std::string("\x1B[2J\a\t\r\n\x7F\0x", 11)), "\\x1B[2J\\x07\\t\\x0D\\x0A\\x7F\\x00x");
}

// The texts a preset gives back: whole numbers for five fields, reals for two.
TEST(ParameterTextAsLoaded, GivesTheTextAPresetLoadsBack) {
  // Whole-number fields round halves to even (240.5 to 240, 3.5 to 4) and read &O and &H forms
  // (&O777 is 7*64+7*8+7 = 511); real fields lose blanks and trailing zeros. Out-of-range or
  // unreadable text throws ConversionError.
  EXPECT_EQ(ParameterTextAsLoaded(ParameterField::Resolution1, "240.5"), "240");
  EXPECT_EQ(ParameterTextAsLoaded(ParameterField::AddPixelsLeft, "3.5"), "4");
  EXPECT_EQ(ParameterTextAsLoaded(ParameterField::BaselineAbs, "&O777"), "511");
  EXPECT_EQ(ParameterTextAsLoaded(ParameterField::Spacing, " 0.0750 "), "0.075");
  EXPECT_THROW(ParameterTextAsLoaded(ParameterField::AddPixelsRight, "40000"), ConversionError);
  EXPECT_THROW(ParameterTextAsLoaded(ParameterField::SquashedTextFactor, "abc"), ConversionError);
  EXPECT_EQ(ParameterName(ParameterField::SquashedTextFactor), "SquashedTextFactor");
}

}  // namespace
}  // namespace tesnik
