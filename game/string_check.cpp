#include "game/string_check.h"

#include <algorithm>
#include <bit>
#include <limits>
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
  int advance = 0;  // how far PrintString moves the pen past it
  int drawnLeft = 0;  // what its glyphs cover across from the pen, empty when left == right
  int drawnRight = 0;
  // A code 128 or up that reads a record from outside the table, or a colour byte 11 to 19
  // that reads past the game's colours (PrintString sets col = s - 1; DrawChar reads
  // FontShades[col], which has ten).
  bool undrawable = false;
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

// "line 1 is 700 pixels wide, 30 past the left edge and 30 past the right" when the line is
// drawn as it measures; else "line 1 measures 25 pixels, drawn 575 wide from x 308: 263 past
// the right edge".
std::string WideLineText(const StringCheck& check) {
  const std::string line = "line " + LineName(check.widestLine);
  if (check.drawnFrom == check.penStart && check.drawnWidth == check.widestLength) {
    return line + " is " + std::to_string(check.widestLength) + " pixels wide, " + std::to_string(check.pastLeft) +
           " past the left edge and " + std::to_string(check.pastRight) + " past the right";
  }
  std::string past;
  if (check.pastLeft > 0) past = std::to_string(check.pastLeft) + " past the left edge";
  if (check.pastRight > 0) {
    past += check.pastLeft > 0 ? " and " + std::to_string(check.pastRight) + " past the right"
                               : std::to_string(check.pastRight) + " past the right edge";
  }
  return line + " measures " + std::to_string(check.widestLength) + (check.widestLength == 1 ? " pixel" : " pixels") +
         ", drawn " + std::to_string(check.drawnWidth) + " wide from x " + std::to_string(check.drawnFrom) + ": " + past;
}

struct LineMeasure {
  int length = 0;
  int top = kEmptyLineTop;
  int bottom = kEmptyLineBottom;
  int drawnLeft = std::numeric_limits<int>::max();  // from the pen's start; left > right when nothing is drawn
  int drawnRight = std::numeric_limits<int>::min();
  bool undrawable = false;
  EntryWords entries;
};

// GetStringLength over one line's bytes, with what PrintString draws of it.
LineMeasure MeasureLine(const std::array<ByteMeasure, 256>& measures, const char* from, const char* to) {
  LineMeasure line;
  int pen = 0;
  for (; from != to; ++from) {
    const ByteMeasure& measure = measures[static_cast<std::uint8_t>(*from)];
    line.length += measure.length;
    line.top = std::min(line.top, measure.top);
    line.bottom = std::max(line.bottom, measure.bottom);
    if (measure.drawnRight > measure.drawnLeft) {
      line.drawnLeft = std::min(line.drawnLeft, pen + measure.drawnLeft);
      line.drawnRight = std::max(line.drawnRight, pen + measure.drawnRight);
    }
    pen += measure.advance;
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
    texts.push_back("wider than the screen: " + WideLineText(check));
  }
  if (check.Has(StringProblem::Undrawable)) {
    std::vector<std::uint8_t> letters;
    std::vector<std::uint8_t> colours;
    for (const std::uint8_t code : check.undrawable) (code >= kFirstAccentCode ? letters : colours).push_back(code);
    if (!letters.empty()) {
      texts.push_back(std::string(letters.size() == 1 ? "a byte the table cannot draw: " : "bytes the table cannot draw: ") +
                      ListOf(letters, CodeName) +
                      "; the game's text routine (PrintString) draws a record from outside the table there and moves "
                      "the rest of the line by its width");
      for (const std::uint8_t code : letters) {
        if (const std::string hint = WindowsLetterHint(code); !hint.empty()) texts.back() += "; " + hint;
      }
    }
    if (!colours.empty()) {
      texts.push_back(std::string(colours.size() == 1 ? "a colour byte the game has no colour for: "
                                                      : "colour bytes the game has no colour for: ") +
                      ListOf(colours, CodeName) +
                          "; the game's text routine (DrawChar) reads its colour from past the end of its colours");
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
    bytes[code] = {alone_.length,    alone_.top,        alone_.bottom, alone_.penEnd,
                   alone_.drawnLeft, alone_.drawnRight, !alone_.undrawable.empty(), WordsOf(alone_.entries)};
  }

  void FindUncut(const GameFont& font) {
    EntrySet set;
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) set.set(static_cast<std::size_t>(entry), !font.Glyph(entry).cut);
    uncut = WordsOf(set);
  }

  GameLine alone_;
};

namespace {

// Where a line drawn from `drawnLeft` to `drawnRight` of its pen lands, and by how many
// pixels it passes the screen's left and right edges.
struct PastEdges {
  int penStart = 0;
  int drawnFrom = 0;
  int drawnWidth = 0;
  int left = 0;
  int right = 0;
};

inline PastEdges PastEdgesOf(int length, int drawnLeft, int drawnRight, const GameScreen& screen) {
  // PrintString centres a line on the screen's middle by the length GetStringLength gives it
  // (PenStart, here in line: it runs for every line of every string), and draws its glyphs
  // from there.
  PastEdges past;
  past.penStart = screen.width / 2 - (static_cast<std::int16_t>(static_cast<std::uint16_t>(length)) >> 1);
  if (drawnRight <= drawnLeft) return past;
  past.drawnFrom = past.penStart + drawnLeft;
  past.drawnWidth = drawnRight - drawnLeft;
  past.left = std::max(0, -past.drawnFrom);
  past.right = std::max(0, past.drawnFrom + past.drawnWidth - screen.width);
  return past;
}

std::uint8_t Bit(StringProblem problem) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(problem)); }

}  // namespace

StringChecks::StringChecks(std::vector<std::string> strings, const GameFont& font, std::vector<bool> counted)
    : strings_(std::move(strings)), counted_(std::move(counted)), font_(font), measures_(std::make_unique<Measures>(font)) {
  if (!counted_.empty() && counted_.size() != strings_.size()) throw std::invalid_argument("a count flag per string");
  const std::size_t count = strings_.size();
  records_.resize(count);
  rowWords_ = (count + 63) / 64;
  users_.assign(GlyphTable::kCount * rowWords_, 0);
  // Each string's bit set in the rows of the entries it uses: most strings use a few.
  for (std::size_t string = 0; string < count; ++string) {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    CheckOne(string, low, high);
    Tally(string, 1);
    const std::uint64_t bit = std::uint64_t{1} << (string % 64);
    ForEachEntry({low, high}, [&](int entry) {
      users_[static_cast<std::size_t>(entry) * rowWords_ + string / 64] |= bit;
      ++uses_[static_cast<std::size_t>(entry)];
    });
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
  record.drawnLeft = 0;
  record.drawnRight = 0;
  record.problems = 0;
  int widestOver = 0;
  const GameScreen screen = font_.Screen();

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
    // The line reported is the one that passes the edges furthest, or else the widest.
    const PastEdges past = PastEdgesOf(line.length, line.drawnLeft, line.drawnRight, screen);
    const int over = past.left + past.right;
    if (over > widestOver || (over == widestOver && over == 0 && line.length > record.widestLength)) {
      widestOver = over;
      record.widestLength = line.length;
      record.widestLine = static_cast<int>(shapes_.size());
      record.drawnLeft = line.drawnLeft;
      record.drawnRight = line.drawnRight;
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

  if (widestOver > 0) record.problems |= Bit(StringProblem::TooWide);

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

void StringChecks::Tally(std::size_t string, int sign) {
  const Record& record = records_[string];
  if (record.problems == 0 || !Counted(static_cast<int>(string))) return;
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
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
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
    Tally(at, -1);
    CheckOne(at, low, high);
    Tally(at, 1);
  }
  return redone;
}

std::span<const std::uint64_t> StringChecks::Users(int entry) const {
  if (entry < 0 || entry >= GlyphTable::kCount) throw std::out_of_range("no such entry");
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
  const PastEdges past = PastEdgesOf(record.widestLength, record.drawnLeft, record.drawnRight, font_.Screen());
  check.penStart = past.penStart;
  check.drawnFrom = past.drawnFrom;
  check.drawnWidth = past.drawnWidth;
  check.pastLeft = past.left;
  check.pastRight = past.right;
  if (record.lists != 0) {
    const Lists& lists = lists_[record.lists - 1];
    check.undrawable = lists.undrawable;
    check.notCut = lists.notCut;
    check.unmeasuredLines = lists.unmeasuredLines;
  }
  const std::uint64_t bit = std::uint64_t{1} << (at % 64);
  for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
    if ((Users(entry)[at / 64] & bit) != 0) check.entries.set(static_cast<std::size_t>(entry));
  }
  return check;
}

}  // namespace tesnik
