#include "game/string_check.h"

#include <algorithm>
#include <bit>

#include "game/accent_table.h"
#include "game/game_line.h"
#include "game/game_string.h"
#include "game/game_text_layout.h"

namespace tesnik {

namespace {

// An entry set as two words, so that a string's entries gather with two ORs a byte.
struct EntryWords {
  std::uint64_t low = 0;   // entries 0 to 63
  std::uint64_t high = 0;  // entries 64 to 105
  bool Any() const { return (low | high) != 0; }
  EntryWords operator&(const EntryWords& other) const { return {low & other.low, high & other.high}; }
  EntryWords& operator|=(const EntryWords& other) {
    low |= other.low;
    high |= other.high;
    return *this;
  }
};

EntryWords WordsOf(const EntrySet& set) {
  static const EntrySet kLow(~std::uint64_t{0});
  return {(set & kLow).to_ullong(), (set >> 64).to_ullong()};
}

EntrySet SetOf(const EntryWords& words) { return EntrySet(words.low) | (EntrySet(words.high) << 64); }

// Calls `each` with every entry of the set, in order.
template <class Each>
void ForEachEntry(const EntryWords& words, Each each) {
  for (int half = 0; half < 2; ++half) {
    for (std::uint64_t bits = half == 0 ? words.low : words.high; bits != 0; bits &= bits - 1) {
      each(half * 64 + std::countr_zero(bits));
    }
  }
}

// What GetStringLength adds for one byte, and what PrintString draws for it: the measure of a
// line is the sum of its bytes' lengths and the widest of their extents, so each byte is laid
// out alone once per font.
struct ByteMeasure {
  int length = 0;
  int top = kEmptyLineTop;
  int bottom = kEmptyLineBottom;
  bool undrawable = false;  // a code 128 or up that reads a record from outside the table
  EntryWords entries;
};

template <class Value>
std::string ListOf(const std::vector<Value>& values, std::string (*name)(Value)) {
  std::string text;
  for (std::size_t at = 0; at < values.size(); ++at) {
    if (at > 0) text += at + 1 == values.size() ? " and " : ", ";
    text += name(values[at]);
  }
  return text;
}

std::string CodeName(std::uint8_t code) { return std::to_string(code); }
std::string LineName(int line) { return std::to_string(line + 1); }
std::string EntryName(int entry) { return std::to_string(entry) + " (" + EntryTyped(entry) + ")"; }

struct LineMeasure {
  int length = 0;
  int top = kEmptyLineTop;
  int bottom = kEmptyLineBottom;
  bool undrawable = false;
  EntryWords entries;
};

// GetStringLength over one line's bytes, with what the line draws.
LineMeasure MeasureLine(const std::array<ByteMeasure, 256>& measures, const char* from, const char* to) {
  LineMeasure line;
  for (; from != to; ++from) {
    const ByteMeasure& measure = measures[static_cast<std::uint8_t>(*from)];
    line.length += measure.length;
    line.top = std::min(line.top, measure.top);
    line.bottom = std::max(line.bottom, measure.bottom);
    line.entries |= measure.entries;
    line.undrawable = line.undrawable || measure.undrawable;
  }
  return line;
}

template <class Value>
void AddOnce(std::vector<Value>& list, Value value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

std::string EntryTyped(int entry) {
  // The byte that selects the entry, as a user types it.
  constexpr int kFirstButtonEntry = 94;
  constexpr int kFirstButtonByte = 20;
  const int byte = entry >= kFirstButtonEntry ? entry - kFirstButtonEntry + kFirstButtonByte : entry + '!';
  return TypedText(std::string(1, static_cast<char>(byte)));
}

bool StringCheck::Has(StringProblem problem) const {
  switch (problem) {
    case StringProblem::TooWide: return pastLeft > 0 || pastRight > 0;
    case StringProblem::Undrawable: return !undrawable.empty();
    case StringProblem::NotCut: return !notCut.empty();
    case StringProblem::Unmeasured: return !unmeasuredLines.empty();
  }
  return false;
}

bool StringCheck::Any() const {
  return pastLeft > 0 || pastRight > 0 || !undrawable.empty() || !notCut.empty() || !unmeasuredLines.empty();
}

std::string ProblemName(StringProblem problem) {
  switch (problem) {
    case StringProblem::TooWide: return "wider than the screen";
    case StringProblem::Undrawable: return "a byte the table cannot draw";
    case StringProblem::NotCut: return "an entry that is not cut";
    case StringProblem::Unmeasured: return "a line the game does not measure";
  }
  return {};
}

std::vector<std::string> ProblemTexts(const StringCheck& check) {
  std::vector<std::string> texts;
  if (check.Has(StringProblem::TooWide)) {
    texts.push_back("wider than the screen: line " + LineName(check.widestLine) + " is " +
                    std::to_string(check.widestLength) + " pixels wide, " + std::to_string(check.pastLeft) +
                    " past the left edge and " + std::to_string(check.pastRight) + " past the right");
  }
  if (check.Has(StringProblem::Undrawable)) {
    texts.push_back(std::string(check.undrawable.size() == 1 ? "a byte the table cannot draw: "
                                                             : "bytes the table cannot draw: ") +
                    ListOf(check.undrawable, CodeName) +
                    "; the game draws a record from outside the table there and moves the rest of the line by its "
                    "width");
  }
  if (check.Has(StringProblem::NotCut)) {
    texts.push_back(std::string(check.notCut.size() == 1 ? "uses an entry that is not cut: "
                                                         : "uses entries that are not cut: ") +
                    ListOf(check.notCut, EntryName) + "; the game draws whatever the record holds");
  }
  if (check.Has(StringProblem::Unmeasured)) {
    texts.push_back(std::string(check.unmeasuredLines.size() == 1 ? "line " : "lines ") +
                    ListOf(check.unmeasuredLines, LineName) +
                    " hold nothing the game measures (accented letters only, or nothing): the game draws "
                    "them about 1024 pixels up");
    if (check.unmeasuredLines.size() == 1) {
      std::string& text = texts.back();
      text.replace(text.find(" hold "), 6, " holds ");
      text.replace(text.find("draws them"), 10, "draws it");
    }
  }
  return texts;
}

class StringChecks::Measures {
 public:
  explicit Measures(const GameFont& font) {
    for (std::size_t code = 1; code < 256; ++code) Measure(font, code);
    FindUncut(font);
  }

  // Measures again the bytes that draw one of the `changed` entries.
  void Refresh(const GameFont& font, const EntrySet& changed) {
    const EntryWords words = WordsOf(changed);
    for (std::size_t code = 1; code < 256; ++code) {
      if ((bytes[code].entries & words).Any()) Measure(font, code);
    }
    FindUncut(font);
  }

  std::array<ByteMeasure, 256> bytes{};
  EntryWords uncut;

 private:
  void Measure(const GameFont& font, std::size_t code) {
    const char byte = static_cast<char>(code);
    LayOutLine(font, std::string_view(&byte, 1), 0, false, alone_);
    bytes[code] = {alone_.length, alone_.top, alone_.bottom,
                   code >= kFirstAccentCode && !alone_.undrawable.empty(), WordsOf(alone_.entries)};
  }

  void FindUncut(const GameFont& font) {
    EntrySet set;
    for (int entry = 0; entry < kGameEntries; ++entry) set.set(static_cast<std::size_t>(entry), !font.Glyph(entry).cut);
    uncut = WordsOf(set);
  }

  GameLine alone_;
};

StringChecks::StringChecks(std::vector<std::string> strings, const GameFont& font)
    : strings_(std::move(strings)), font_(font), measures_(std::make_unique<Measures>(font)) {
  checks_.resize(strings_.size());
  std::array<std::size_t, kGameEntries> uses{};
  for (std::size_t string = 0; string < strings_.size(); ++string) {
    CheckOne(string);
    ForEachEntry(WordsOf(checks_[string].entries), [&](int entry) { ++uses[static_cast<std::size_t>(entry)]; });
    Tally(checks_[string], 1);
  }
  for (std::size_t entry = 0; entry < uses.size(); ++entry) firstUser_[entry + 1] = firstUser_[entry] + uses[entry];
  users_.resize(firstUser_.back());
  std::array<std::size_t, kGameEntries> next{};
  std::copy(firstUser_.begin(), firstUser_.end() - 1, next.begin());
  for (std::size_t string = 0; string < strings_.size(); ++string) {
    ForEachEntry(WordsOf(checks_[string].entries),
                 [&](int entry) { users_[next[static_cast<std::size_t>(entry)]++] = static_cast<int>(string); });
  }
}

StringChecks::~StringChecks() = default;
StringChecks::StringChecks(StringChecks&&) noexcept = default;
StringChecks& StringChecks::operator=(StringChecks&&) noexcept = default;

// One pass over the bytes: the lines' measures, the entries, whether a byte has no glyph.
void StringChecks::CheckOne(std::size_t string) {
  const std::string& bytes = strings_[string];
  StringCheck& check = checks_[string];
  check.widestLine = 0;
  check.widestLength = 0;
  check.unmeasuredLines.clear();
  check.notCut.clear();
  check.undrawable.clear();

  shapes_.clear();
  bool someUnmeasured = false;
  bool undrawable = false;
  EntryWords entries;
  // A zero byte ends the string as it ends a C string.
  const std::size_t end = std::min(bytes.find('\0'), bytes.size());
  for (std::size_t lineStart = 0;;) {
    std::size_t lineEnd = bytes.find(static_cast<char>(kGameLineBreak), lineStart);
    if (lineEnd > end) lineEnd = end;
    const LineMeasure line = MeasureLine(measures_->bytes, bytes.data() + lineStart, bytes.data() + lineEnd);
    if (line.length > check.widestLength) {
      check.widestLength = line.length;
      check.widestLine = static_cast<int>(shapes_.size());
    }
    // GameLine::HasExtent: the top is only ever lowered from its start.
    const bool measured = line.top != kEmptyLineTop;
    someUnmeasured = someUnmeasured || !measured;
    shapes_.push_back({measured, lineEnd == lineStart});
    entries |= line.entries;
    undrawable = undrawable || line.undrawable;
    if (lineEnd == end) break;
    lineStart = lineEnd + 1;
  }
  if (someUnmeasured) check.unmeasuredLines = LinesMovedAway(shapes_);

  // PrintString centres a line on the screen's middle.
  const int width = font_.Screen().width;
  const int left = PenStart(width / 2, check.widestLength, GameAlignment::Centre);
  check.pastLeft = std::max(0, -left);
  check.pastRight = std::max(0, left + check.widestLength - width);

  check.entries = SetOf(entries);
  // The lists in order of first appearance, for the few strings that have something to list.
  const bool uncut = (entries & measures_->uncut).Any();
  if (undrawable || uncut) {
    for (std::size_t at = 0; at < end; ++at) {
      const auto byte = static_cast<std::uint8_t>(bytes[at]);
      const ByteMeasure& measure = measures_->bytes[byte];
      if (measure.undrawable) AddOnce(check.undrawable, byte);
      ForEachEntry(measure.entries & measures_->uncut, [&](int entry) { AddOnce(check.notCut, entry); });
    }
  }
}

void StringChecks::Tally(const StringCheck& check, int sign) {
  for (int problem = 0; problem < kStringProblems; ++problem) {
    if (check.Has(static_cast<StringProblem>(problem))) totals_[static_cast<std::size_t>(problem)] += sign;
  }
  if (check.Any()) withProblems_ += sign;
}

std::vector<int> StringChecks::Update(const GameFont& font) {
  const EntrySet changed = font_.ChangedEntries(font);
  const bool all = font.Screen() != font_.Screen() || font.BlankWidth() != font_.BlankWidth();
  font_ = font;
  if (!all && changed.none()) return {};
  if (all) {
    measures_ = std::make_unique<Measures>(font_);
  } else {
    measures_->Refresh(font_, changed);
  }
  std::vector<int> redone;
  if (all) {
    redone.resize(strings_.size());
    for (std::size_t string = 0; string < strings_.size(); ++string) redone[string] = static_cast<int>(string);
  } else {
    for (int entry = 0; entry < kGameEntries; ++entry) {
      if (!changed.test(static_cast<std::size_t>(entry))) continue;
      const std::span<const int> using_ = StringsUsing(entry);
      redone.insert(redone.end(), using_.begin(), using_.end());
    }
    std::sort(redone.begin(), redone.end());
    redone.erase(std::unique(redone.begin(), redone.end()), redone.end());
  }
  for (const int string : redone) {
    const auto at = static_cast<std::size_t>(string);
    Tally(checks_[at], -1);
    CheckOne(at);
    Tally(checks_[at], 1);
  }
  return redone;
}

std::span<const int> StringChecks::StringsUsing(int entry) const {
  const auto at = static_cast<std::size_t>(entry);
  return std::span<const int>(users_).subspan(firstUser_.at(at), firstUser_.at(at + 1) - firstUser_[at]);
}

std::array<int, kGameEntries> StringChecks::EntryUses() const {
  std::array<int, kGameEntries> uses{};
  for (std::size_t entry = 0; entry < uses.size(); ++entry) {
    uses[entry] = static_cast<int>(firstUser_[entry + 1] - firstUser_[entry]);
  }
  return uses;
}

}  // namespace tesnik
