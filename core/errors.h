#pragma once

#include <stdexcept>
#include <string>

namespace tesnik {

// The one family of failures that conversions and table accesses throw. Commands that
// catch failures (patch, preset loader, Load BMP, Save preset) catch ConversionError.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that the strict parse rejects.
class TypeMismatchError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

// An integer that leaves its width (16-bit, 32-bit, 8-bit unsigned), or 16-bit arithmetic
// whose result leaves the range.
class OverflowError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

// A division by zero (a resolution of 0, a zero rank step).
class DivisionByZeroError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

// A glyph table index outside 0..105.
class IndexError : public ConversionError {
 public:
  using ConversionError::ConversionError;
};

}  // namespace tesnik
