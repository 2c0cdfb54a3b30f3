#include "game/string_check.h"

#include <algorithm>
#include <bitset>

#include "game/accent_table.h"
#include "game/game_line.h"
#include "game/game_string.h"
#include "game/game_text_layout.h"

namespace tesnik {

namespace {

// What GetStringLength adds for one byte, and the entries PrintString draws for it: the
// measure of a line is the sum of its bytes' lengths and the widest of their extents, so
// each byte is laid out alone once per font.
struct ByteMeasure {
  int length = 0;
  int top = kEmptyLineTop;
  int bottom = kEmptyLineBottom;
};

using ByteSet = std::bitset<256>;

// The codes 128 and up that PrintString reads a record from outside the table for.
bool Undrawable(std::uint8_t byte, const GameLine& alone) {
  return byte >= kFirstAccentCode && !alone.undrawable.empty();
}

std::string EntryName(int entry) { return std::to_string(entry) + " (" + EntryTyped(entry) + ")"; }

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
    for (std::size_t code = 1; code < 256; ++code) {
      if ((entries[code] & changed).any()) Measure(font, code);
    }
    FindUncut(font);
  }

  std::array<ByteMeasure, 256> bytes{};
  std::array<EntrySet, 256> entries{};
  ByteSet undrawable;
  EntrySet uncut;

 private:
  void Measure(const GameFont& font, std::size_t code) {
    const char byte = static_cast<char>(code);
    LayOutLine(font, std::string_view(&byte, 1), 0, false, alone_);
    bytes[code] = {alone_.length, alone_.top, alone_.bottom};
    entries[code] = alone_.entries;
    undrawable.set(code, Undrawable(static_cast<std::uint8_t>(code), alone_));
  }

  void FindUncut(const GameFont& font) {
    for (int entry = 0; entry < kGameEntries; ++entry) {
      uncut.set(static_cast<std::size_t>(entry), !font.Glyph(entry).cut);
    }
  }

  GameLine alone_;

};

StringChecks::StringChecks(std::vector<std::string> strings, const GameFont& font)
    : strings_(std::move(strings)), font_(font), measures_(std::make_unique<Measures>(font)) {
  checks_.resize(strings_.size());
  for (std::size_t string = 0; string < strings_.size(); ++string) {
    FindEntries(string);
    CheckOne(string);
    Tally(checks_[string], 1);
  }
}

StringChecks::~StringChecks() = default;
StringChecks::StringChecks(StringChecks&&) noexcept = default;
StringChecks& StringChecks::operator=(StringChecks&&) noexcept = default;

// What depends on the bytes alone: the entries used and the bytes with no glyph.
void StringChecks::FindEntries(std::size_t string) {
  const std::string& bytes = strings_[string];
  StringCheck& check = checks_[string];
  ByteSet present;
  for (const char character : bytes) {
    if (character == 0) break;
    present.set(static_cast<std::uint8_t>(character));
  }
  check.entries.reset();
  for (std::size_t code = 0; code < 256; ++code) {
    if (present.test(code)) check.entries |= measures_->entries[code];
  }
  for (int entry = 0; entry < kGameEntries; ++entry) {
    if (check.entries.test(static_cast<std::size_t>(entry))) byEntry_[static_cast<std::size_t>(entry)].push_back(static_cast<int>(string));
  }
  check.undrawable.clear();
  if ((present & measures_->undrawable).any()) {
    for (const char character : bytes) {
      const auto byte = static_cast<std::uint8_t>(character);
      if (byte == 0) break;
      if (measures_->undrawable.test(byte) &&
          std::find(check.undrawable.begin(), check.undrawable.end(), byte) == check.undrawable.end()) {
        check.undrawable.push_back(byte);
      }
    }
  }
}

// What depends on the font: the lines' measures and the entries not cut.
void StringChecks::CheckOne(std::size_t string) {
  const std::string& bytes = strings_[string];
  StringCheck& check = checks_[string];
  check.widestLine = 0;
  check.widestLength = 0;
  check.pastLeft = check.pastRight = 0;
  check.unmeasuredLines.clear();
  check.notCut.clear();

  shapes_.clear();
  bool someUnmeasured = false;
  int length = 0;
  int top = kEmptyLineTop;
  int bottom = kEmptyLineBottom;
  std::size_t lineStart = 0;
  const auto endLine = [&](std::size_t at) {
    const int line = static_cast<int>(shapes_.size());
    if (length > check.widestLength) {
      check.widestLength = length;
      check.widestLine = line;
    }
    // GameLine::HasExtent: the top is only ever lowered from its start.
    const bool measured = top != kEmptyLineTop;
    someUnmeasured = someUnmeasured || !measured;
    shapes_.push_back({measured, at == lineStart});
    length = 0;
    top = kEmptyLineTop;
    bottom = kEmptyLineBottom;
    lineStart = at + 1;
  };
  std::size_t at = 0;
  for (; at < bytes.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(bytes[at]);
    if (byte == 0) break;
    if (byte == kGameLineBreak) {
      endLine(at);
      continue;
    }
    const ByteMeasure& measure = measures_->bytes[byte];
    length += measure.length;
    top = std::min(top, measure.top);
    bottom = std::max(bottom, measure.bottom);
  }
  endLine(at);
  if (someUnmeasured) check.unmeasuredLines = LinesMovedAway(shapes_);

  // PrintString centres a line on the screen's middle.
  const int width = font_.Screen().width;
  const int left = PenStart(width / 2, check.widestLength, GameAlignment::Centre);
  check.pastLeft = std::max(0, -left);
  check.pastRight = std::max(0, left + check.widestLength - width);

  if ((check.entries & measures_->uncut).any()) {
    for (const char character : bytes) {
      if (character == 0) break;
      const EntrySet uncut = measures_->entries[static_cast<std::uint8_t>(character)] & measures_->uncut;
      for (int entry = 0; uncut.any() && entry < kGameEntries; ++entry) {
        if (uncut.test(static_cast<std::size_t>(entry)) &&
            std::find(check.notCut.begin(), check.notCut.end(), entry) == check.notCut.end()) {
          check.notCut.push_back(entry);
        }
      }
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
      const std::vector<int>& using_ = byEntry_[static_cast<std::size_t>(entry)];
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

std::array<int, kGameEntries> StringChecks::EntryUses() const {
  std::array<int, kGameEntries> uses{};
  for (std::size_t entry = 0; entry < uses.size(); ++entry) uses[entry] = static_cast<int>(byEntry_[entry].size());
  return uses;
}

}  // namespace tesnik
