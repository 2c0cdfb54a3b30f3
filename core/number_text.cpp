/*
 * Reads numbers from text, converts doubles to range-checked integers and rounded reals, and
 * writes numbers back as text. Both parsers go through ScanNumber, which first tries an
 * ampersand-prefixed hexadecimal or octal integer and otherwise the longest leading decimal
 * number. The lenient parser returns whatever value that scan gives. The strict parser requires
 * the scan to consume the whole trimmed text and turns the overflow flag into an exception. The
 * integer conversions share one round-half-to-even range check, and both text forms come from a
 * single significant-digit formatter given a precision.
 */
#include "core/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/errors.h"

namespace tesnik {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit in either case, or -1; the octal scan uses it too and rejects
// values of 8 and up itself.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The longest number at the start of `text`: how many characters it takes and its value.
// A prefix that holds no number takes 0 characters.
struct Scanned {
  std::size_t length = 0;
  double value = 0.0;
  bool overflow = false;  // a decimal number beyond the double range
};

// Only a prefix followed by at least one valid digit counts: "&H1F" takes 4 characters and gives
// 31, "&O78" stops at the 8 and takes 3 giving 7, while "&Hg" or "&X1" take none. The prefix
// letter matches in either case, and no sign is read.
Scanned ScanRadixInteger(std::string_view text) {
  // "&H" or "&O" followed by at least one digit of that radix.
  if (text.size() < 3 || text[0] != '&') return {};
  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
  const int radix = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
  if (radix == 0) return {};
  std::size_t i = 2;
  double value = 0.0;
  for (; i < text.size(); ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
  }
  if (i == 2) return {};
  return {i, value, false};
}

// The mantissa is copied without its sign, given an explicit exponent and handed to from_chars;
// the sign is applied at the end. Example: "-12.5e3" takes all 7 characters and gives -12500. An
// "e" with no digits after it, signed or not, is not consumed, so "5e+" takes only 1 character.
Scanned ScanDecimal(std::string_view text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t mantissaStart = i;
  std::size_t integerDigits = 0;   // significant digits before the point
  std::size_t leadingFractionZeros = 0;
  bool anyDigit = false;
  bool seenSignificant = false;
  // Leading zeros are not counted, so "00120" leaves integerDigits at 3.
  while (i < text.size() && IsDigit(text[i])) {
    if (text[i] != '0' || seenSignificant) {
      seenSignificant = true;
      ++integerDigits;
    }
    anyDigit = true;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      // Zeros between the point and the first significant digit are counted only when none came
      // before the point, so "0.0012" gives 2.
      if (!seenSignificant) {
        if (text[i] == '0') {
          ++leadingFractionZeros;
        } else {
          seenSignificant = true;
        }
      }
      anyDigit = true;
      ++i;
    }
  }
  if (!anyDigit) return {};
  const std::size_t mantissaEnd = i;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
      negativeExponent = text[j] == '-';
      ++j;
    }
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) {
        // The exponent stops growing once it reaches 100000, far past the double range, so a long
        // run of digits cannot overflow the long; the remaining digits are still consumed.
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
        ++j;
      }
      if (negativeExponent) exponent = -exponent;
      i = j;
    }
  }
  // from_chars takes neither a leading "+" nor a bare trailing exponent marker.
  std::string number(text.substr(mantissaStart, mantissaEnd - mantissaStart));
  // The text passed on always starts with a digit, e.g. ".5" becomes "0.5".
  if (number.front() == '.') number.insert(number.begin(), '0');
  // An exponent is always appended, "e0" when none was read, so "12.5" becomes "12.5e0".
  number += 'e' + std::to_string(exponent);
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
  Scanned scanned{i, 0.0, false};
  // On result_out_of_range the outcome is decided from the decimal exponent of the first
  // significant digit: "123e400" gives 3 - 1 + 400 = 402, above zero, so overflow and the largest
  // finite double; "0.00123e-400" gives -400 - 2 - 1 = -403, so 0.
  if (result.ec == std::errc::result_out_of_range) {
    if (!seenSignificant) {
      value = 0.0;
    } else {
      const long magnitude = integerDigits > 0
                                 ? static_cast<long>(integerDigits) - 1 + exponent
                                 : exponent - static_cast<long>(leadingFractionZeros) - 1;
      scanned.overflow = magnitude > 0;
      value = scanned.overflow ? std::numeric_limits<double>::max() : 0.0;
    }
  }
  scanned.value = negative ? -value : value;
  return scanned;
}

// The radix form wins when it takes any characters; otherwise the decimal scan runs on the same
// text.
Scanned ScanNumber(std::string_view text) {
  const Scanned radix = ScanRadixInteger(text);
  return radix.length > 0 ? radix : ScanDecimal(text);
}

// The negated comparison also sends NaN to the throw, since every comparison with NaN is false,
// and infinities fail the range. For example, 32767.5 rounds to 32768, which the ToInt16 bounds
// reject.
std::int64_t RoundToInteger(double value, double low, double high) {
  const double rounded = std::nearbyint(value);  // the default mode sends halves to even
  if (!(rounded >= low && rounded <= high)) throw OverflowError("Overflow");
  return static_cast<std::int64_t>(rounded);
}

// Callers widen to 64 bits before adding, subtracting or multiplying, and two 32-bit operands
// cannot overflow there (a product reaches at most 2^62). Only the 16-bit range remains to check.
std::int16_t Checked16(std::int64_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    throw OverflowError("Overflow");
  }
  return static_cast<std::int16_t>(value);
}

// Shortest text of `value` with at most `digits` significant digits; the exponent form from
// 10^digits up and below 1E-04.
std::string NumberText(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0.0) return "0";
  char buffer[64];
  // Scientific form with digits - 1 places after the point gives exactly `digits` significant
  // digits, already rounded. The form is chosen from the exponent after that rounding, so
  // 999999999999999.9 at 15 digits becomes "1.00000000000000e+15" and is written "1E+15".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, digits - 1);
  const std::string text(buffer, result.ptr);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  const int exponent = std::stoi(text.substr(e + 1));
  const bool negative = mantissa.front() == '-';
  if (negative) mantissa.erase(0, 1);
  // Only the digits are kept and the point is dropped; trailing zeros are trimmed below, e.g.
  // 1234.5 gives "123450000000000" and then "12345".
  std::string significant;
  for (char c : mantissa) {
    if (IsDigit(c)) significant += c;
  }
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= digits || exponent < -4) {
    out += significant.substr(0, 1);
    if (significant.size() > 1) out += "." + significant.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    // The exponent always has at least two digits: 1e-5 gives "1E-05".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent < 0) {
    // A small magnitude puts -exponent - 1 zeros after "0.": 0.00012 has exponent -4 and becomes
    // "0.00012".
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
  } else {
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    // With fewer significant digits than integer places, the rest is padded with zeros, so 1000
    // ("1", exponent 3) becomes "1000". With more, the point goes after the integer places, so
    // 1234.5 becomes "1234.5".
    if (significant.size() <= integerDigits) {
      out += significant + std::string(integerDigits - significant.size(), '0');
    } else {
      out += significant.substr(0, integerDigits) + "." + significant.substr(integerDigits);
    }
  }
  return out;
}

}  // namespace

// Only blanks, tabs and line feeds are removed, wherever they are, so "1 2" reads as 12 and "& H
// 1F" as 31. An overflowing decimal keeps the largest finite double with its sign, with no
// exception.
double LenientParse(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') compact += c;
  }
  return ScanNumber(compact).value;
}

double StrictParse(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  const Scanned scanned = ScanNumber(text);
  // An empty or non-numeric text fails this check, and so do trailing characters: "1 2" scans 1
  // character of 3 and throws.
  if (scanned.length == 0 || scanned.length != text.size()) {
    throw TypeMismatchError("Type mismatch: '" + VisibleText(text) + "' is not a number.");
  }
  if (scanned.overflow) throw OverflowError("Overflow");
  return scanned.value;
}

std::int16_t ToInt16(double value) {
  return static_cast<std::int16_t>(RoundToInteger(value, -32768.0, 32767.0));
}

std::int32_t ToInt32(double value) {
  return static_cast<std::int32_t>(RoundToInteger(value, -2147483648.0, 2147483647.0));
}

std::uint8_t ToByte(double value) { return static_cast<std::uint8_t>(RoundToInteger(value, 0.0, 255.0)); }

std::int16_t Add16(std::int32_t a, std::int32_t b) { return Checked16(std::int64_t{a} + b); }
std::int16_t Sub16(std::int32_t a, std::int32_t b) { return Checked16(std::int64_t{a} - b); }
std::int16_t Mul16(std::int32_t a, std::int32_t b) { return Checked16(std::int64_t{a} * b); }

double Divide(double numerator, double denominator) {
  // Only a zero divisor throws, negative zero included since it compares equal to zero; anything
  // else is ordinary double division.
  if (denominator == 0.0) throw DivisionByZeroError("Division by zero");
  return numerator / denominator;
}

double Truncate(double value) { return std::trunc(value); }
double Floor(double value) { return std::floor(value); }

double RoundTo(double value, int places) {
  // The powers of ten up to 10^22 are exact doubles: the table gives what pow gives, without
  // its cost on every glyph of a patch.
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // Negative places take the pow path, e.g. -2 gives a scale of 0.01 and rounds to hundreds.
  const double scale = places >= 0 && places <= 22 ? kExactPowers[places] : std::pow(10.0, places);
  const double scaled = value * scale;
  // Beyond 2^52 every double is whole already at this scale.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return value;
  // Example: 0.125 with 2 places scales to 12.5, rounds to the even 12, and gives 0.12.
  return std::nearbyint(scaled) / scale;
}

float ToSingle(double value) { return static_cast<float>(value); }

std::string DoubleText(double value) { return NumberText(value, 15); }
// The float is widened to double exactly and then rounded to 7 digits, so 0.1f, held as
// 0.100000001490116..., prints as "0.1".
std::string SingleText(float value) { return NumberText(value, 7); }
std::string IntText(std::int64_t value) { return std::to_string(value); }

std::string GroupedNumber(std::uintmax_t value) {
  std::string digits = std::to_string(value);
  // Commas go in from the right, so each insert leaves the earlier positions valid: "1234567"
  // takes one at 4 and then at 1, giving "1,234,567". The signed index lets the loop end below
  // zero, and three digits or fewer get no comma.
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), 1, ',');
  }
  return digits;
}

std::string ZeroPad(std::string text, std::size_t length) {
  if (text.size() < length) text.insert(0, length - text.size(), '0');
  return text;
}

std::string VisibleText(std::string_view text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string visible;
  visible.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      visible += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      visible += "\\x";
      visible += kDigits[byte >> 4];
      visible += kDigits[byte & 0xF];
    } else {
      visible += c;
    }
  }
  return visible;
}

}  // namespace tesnik
