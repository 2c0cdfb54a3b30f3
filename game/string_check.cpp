#include "game/string_check.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <stdexcept>
#include <string>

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

// A byte a language file written in Windows' encoding (code page 1252, whose letters from 160
// up are those of Unicode) gives for a letter the game has at another code: the game reads
// code page 437, where PrintString's AccentTable composes é at 130. E.g. "{233} is é in
// Windows' encoding; the game's é is 130". Empty when the byte is no such letter.
std::string WindowsLetterHint(std::uint8_t code) {
  constexpr std::uint8_t kFirstWindowsLetter = 160;
  if (code < kFirstWindowsLetter) return {};
  const std::optional<std::uint8_t> dosCode = AccentCodeOfTyped(static_cast<char32_t>(code));
  if (!dosCode) return {};
  const std::string letter = TypedText(std::string(1, static_cast<char>(*dosCode)));
  return "{" + std::to_string(code) + "} is " + letter + " in Windows' encoding; the game's " + letter + " is " +
         std::to_string(*dosCode) + " (its DOS code page)";
}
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
    for (std::uint8_t code : check.undrawable) {
      if (const std::string hint = WindowsLetterHint(code); !hint.empty()) texts.back() += "; " + hint;
    }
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

namespace {

// By how many pixels a line `length` wide passes the screen's left and right edges.
struct PastEdges {
  int left = 0;
  int right = 0;
};

PastEdges PastEdgesOf(int length, const GameScreen& screen) {
  // PrintString centres a line on the screen's middle.
  const int left = PenStart(screen.width / 2, length, GameAlignment::Centre);
  return {std::max(0, -left), std::max(0, left + length - screen.width)};
}

std::uint8_t Bit(StringProblem problem) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(problem)); }

// Turns 64 rows of 64 bits about: bit j of row i becomes bit i of row j.
void Transpose(std::array<std::uint64_t, 64>& rows) {
  std::uint64_t mask = 0x00000000FFFFFFFFu;
  for (std::size_t width = 32; width != 0; width >>= 1, mask ^= mask << width) {
    // Swaps the upper half of each 2 x width block of row k with the lower half of row k + width.
    for (std::size_t k = 0; k < 64; k = ((k | width) + 1) & ~width) {
      const std::uint64_t swapped = ((rows[k] >> width) ^ rows[k | width]) & mask;
      rows[k | width] ^= swapped;
      rows[k] ^= swapped << width;
    }
  }
}

}  // namespace

StringChecks::StringChecks(std::vector<std::string> strings, const GameFont& font)
    : strings_(std::move(strings)), font_(font), measures_(std::make_unique<Measures>(font)) {
  const std::size_t count = strings_.size();
  records_.resize(count);
  rowWords_ = (count + 63) / 64;
  users_.assign(kGameEntries * rowWords_, 0);
  // The strings 64 at a time: their entries as 64 rows of bits, turned about into a word of
  // each entry's row.
  std::array<std::uint64_t, 64> low{};
  std::array<std::uint64_t, 64> high{};
  for (std::size_t word = 0; word < rowWords_; ++word) {
    const std::size_t first = word * 64;
    const std::size_t block = std::min<std::size_t>(64, count - first);
    for (std::size_t at = 0; at < block; ++at) {
      CheckOne(first + at, low[at], high[at]);
      Tally(records_[first + at], 1);
    }
    std::fill(low.begin() + static_cast<std::ptrdiff_t>(block), low.end(), 0);
    std::fill(high.begin() + static_cast<std::ptrdiff_t>(block), high.end(), 0);
    Transpose(low);
    Transpose(high);
    for (std::size_t entry = 0; entry < kGameEntries; ++entry) {
      users_[entry * rowWords_ + word] = entry < 64 ? low[entry] : high[entry - 64];
    }
  }
  for (int entry = 0; entry < kGameEntries; ++entry) {
    int uses = 0;
    for (const std::uint64_t word : Users(entry)) uses += std::popcount(word);
    uses_[static_cast<std::size_t>(entry)] = uses;
  }
}

StringChecks::~StringChecks() = default;
StringChecks::StringChecks(StringChecks&&) noexcept = default;
StringChecks& StringChecks::operator=(StringChecks&&) noexcept = default;

// One pass over the bytes: the lines' measures, the entries, whether a byte has no glyph.
void StringChecks::CheckOne(std::size_t string, std::uint64_t& low, std::uint64_t& high) {
  const std::string& bytes = strings_[string];
  Record& record = records_[string];
  record.widestLine = 0;
  record.widestLength = 0;
  record.problems = 0;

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
    if (line.length > record.widestLength) {
      record.widestLength = line.length;
      record.widestLine = static_cast<int>(shapes_.size());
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
  low = entries.low;
  high = entries.high;

  const PastEdges past = PastEdgesOf(record.widestLength, font_.Screen());
  if (past.left > 0 || past.right > 0) record.problems |= Bit(StringProblem::TooWide);

  const bool uncut = (entries & measures_->uncut).Any();
  if (!someUnmeasured && !undrawable && !uncut) {
    if (record.lists != 0) lists_[record.lists - 1] = {};
    return;
  }
  // The lists, for the few strings that have something to list.
  if (record.lists == 0) {
    lists_.emplace_back();
    record.lists = static_cast<std::uint32_t>(lists_.size());
  }
  Lists& lists = lists_[record.lists - 1];
  lists.undrawable.clear();
  lists.notCut.clear();
  lists.unmeasuredLines.clear();
  if (someUnmeasured) lists.unmeasuredLines = LinesMovedAway(shapes_);
  if (undrawable || uncut) {
    // In order of first appearance.
    for (std::size_t at = 0; at < end; ++at) {
      const auto byte = static_cast<std::uint8_t>(bytes[at]);
      const ByteMeasure& measure = measures_->bytes[byte];
      if (measure.undrawable) AddOnce(lists.undrawable, byte);
      ForEachEntry(measure.entries & measures_->uncut, [&](int entry) { AddOnce(lists.notCut, entry); });
    }
  }
  if (!lists.undrawable.empty()) record.problems |= Bit(StringProblem::Undrawable);
  if (!lists.notCut.empty()) record.problems |= Bit(StringProblem::NotCut);
  if (!lists.unmeasuredLines.empty()) record.problems |= Bit(StringProblem::Unmeasured);
}

void StringChecks::Tally(const Record& record, int sign) {
  for (int problem = 0; problem < kStringProblems; ++problem) {
    if ((record.problems & Bit(static_cast<StringProblem>(problem))) != 0) {
      totals_[static_cast<std::size_t>(problem)] += sign;
    }
  }
  if (record.problems != 0) withProblems_ += sign;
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
    // The rows of the changed entries together, read in order: each string once.
    std::vector<std::uint64_t> using_(rowWords_);
    for (int entry = 0; entry < kGameEntries; ++entry) {
      if (!changed.test(static_cast<std::size_t>(entry))) continue;
      const std::span<const std::uint64_t> row = Users(entry);
      for (std::size_t word = 0; word < rowWords_; ++word) using_[word] |= row[word];
    }
    for (std::size_t word = 0; word < rowWords_; ++word) {
      for (std::uint64_t bits = using_[word]; bits != 0; bits &= bits - 1) {
        redone.push_back(static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
      }
    }
  }
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  for (const int string : redone) {
    const auto at = static_cast<std::size_t>(string);
    Tally(records_[at], -1);
    CheckOne(at, low, high);
    Tally(records_[at], 1);
  }
  return redone;
}

std::span<const std::uint64_t> StringChecks::Users(int entry) const {
  if (entry < 0 || entry >= kGameEntries) throw std::out_of_range("no such entry");
  return std::span<const std::uint64_t>(users_).subspan(static_cast<std::size_t>(entry) * rowWords_, rowWords_);
}

std::vector<int> StringChecks::StringsUsing(int entry) const {
  const std::span<const std::uint64_t> row = Users(entry);
  std::vector<int> strings;
  strings.reserve(static_cast<std::size_t>(uses_[static_cast<std::size_t>(entry)]));
  for (std::size_t word = 0; word < row.size(); ++word) {
    for (std::uint64_t bits = row[word]; bits != 0; bits &= bits - 1) {
      strings.push_back(static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
    }
  }
  return strings;
}

StringCheck StringChecks::Check(int string) const {
  const auto at = static_cast<std::size_t>(string);
  const Record& record = records_.at(at);
  StringCheck check;
  check.widestLine = record.widestLine;
  check.widestLength = record.widestLength;
  const PastEdges past = PastEdgesOf(record.widestLength, font_.Screen());
  check.pastLeft = past.left;
  check.pastRight = past.right;
  if (record.lists != 0) {
    const Lists& lists = lists_[record.lists - 1];
    check.undrawable = lists.undrawable;
    check.notCut = lists.notCut;
    check.unmeasuredLines = lists.unmeasuredLines;
  }
  const std::uint64_t bit = std::uint64_t{1} << (at % 64);
  for (int entry = 0; entry < kGameEntries; ++entry) {
    if ((Users(entry)[at / 64] & bit) != 0) check.entries.set(static_cast<std::size_t>(entry));
  }
  return check;
}

}  // namespace tesnik
