#pragma once

// The number-text rules of the whole program, implemented once. Every module that turns a
// text into a number, converts a real to an integer or a number to a text calls these.

#include <cstdint>
#include <string>
#include <string_view>

namespace tesnik {

// Lenient parse: blanks, tabs and line feeds anywhere are ignored; the longest leading
// decimal number is read ("." decimal point, optional exponent, optional sign); "&H" and
// "&O" read a hexadecimal or octal integer; no leading number gives 0. A leading number
// beyond the double range gives the largest finite double of its sign; it never throws.
double LenientParse(std::string_view text);

// Strict parse: the whole text, spaces and tabs around it aside, must be one number (the
// forms of the lenient parse); otherwise TypeMismatchError.
double StrictParse(std::string_view text);

// Integer conversion to the nearest integer, halves to the even neighbour; OverflowError
// outside the width (also for NaN and infinities).
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);
std::uint8_t ToByte(double value);

// 16-bit signed arithmetic that throws OverflowError when the result leaves the range.
std::int16_t Add16(std::int32_t a, std::int32_t b);
std::int16_t Sub16(std::int32_t a, std::int32_t b);
std::int16_t Mul16(std::int32_t a, std::int32_t b);

// Division of doubles that throws DivisionByZeroError for a zero divisor.
double Divide(double numerator, double denominator);

double Truncate(double value);  // toward zero
double Floor(double value);     // toward minus infinity
// Rounds to `places` decimal places, halves to the even neighbour.
double RoundTo(double value, int places);
// Nearest single-precision value.
float ToSingle(double value);

// Number to text: the shortest form with at most 15 significant digits (double) or 7
// (single); "." decimal point, "-" for negatives, no leading blank; magnitudes from 1E+15
// (1E+07 for a single) up and below 1E-04 take the exponent form, e.g. "1.5E+15", "1E-05".
std::string DoubleText(double value);
std::string SingleText(float value);
std::string IntText(std::int64_t value);
// "1,234,567": a byte count as the messages show it.
std::string GroupedNumber(std::uintmax_t value);

// The text as a message may quote it: control characters, which a terminal would act on,
// become escapes ("\x1B", "\t"); every other byte stays.
std::string VisibleText(std::string_view text);

// Puts "0" in front of text until it is `length` characters long; a longer text stays as it
// is (never cut).
std::string ZeroPad(std::string text, std::size_t length);

}  // namespace tesnik
