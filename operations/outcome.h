#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tesnik {

// Why an operation did nothing: the headline its error box or first error line shows, and the
// reason below it (empty when the headline says all).
struct Failure {
  std::string headline;
  std::string reason;
};

// What an operation gives back: its value, or the failure that stopped it. The window shows a
// failure as a box, the command line as lines on standard error; neither adds words of its own.
template <typename Value>
class Outcome {
 public:
  Outcome(Value value) : value_(std::move(value)) {}  // NOLINT: an outcome is its value
  Outcome(Failure failure) : failure_(std::move(failure)) {}  // NOLINT: or its failure

  explicit operator bool() const { return value_.has_value(); }
  const Value& operator*() const { return *value_; }
  Value& operator*() { return *value_; }
  const Value* operator->() const { return &*value_; }
  const Failure& Why() const { return failure_; }

 private:
  std::optional<Value> value_;
  Failure failure_;
};

}  // namespace tesnik
