/*
 * Holds a language file's strings, a game font built from the edited table, and a StringChecks
 * over them, and answers the window's questions about rows and totals. SetFile stores the strings
 * with their numbers and drawn flags, then CheckAll builds the font and checks everything.
 * EntryChanged and SourcesChanged rebuild the font, for one entry or whole, and let
 * StringChecks::Update report which strings changed. When the font cannot be built, the checks are
 * dropped, the reason is kept in fontFailure_, and every index is returned. With no checks, rows
 * show no problems.
 */
#include "ui/strings/game_strings_list.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "game/game_string.h"
#include "game/string_groups.h"

namespace tesnik {

namespace {

// The indices 0 to count-1; count 0 gives an empty list.
std::vector<int> Every(int count) {
  std::vector<int> all(static_cast<std::size_t>(count));
  std::iota(all.begin(), all.end(), 0);
  return all;
}

}  // namespace

GameStringsList::GameStringsList(const GlyphTable& table, const ParameterTexts& texts) : table_(table), texts_(texts) {}

void GameStringsList::SetFile(std::string name, const LanguageFile& file) {
  name_ = std::move(name);
  fileFailure_ = file.failure;
  countNote_ = StringCountNote(file.header);
  // Both are rebuilt by push_back below, so they are cleared here or they would keep the old
  // file's entries.
  numbers_.clear();
  drawn_.clear();
  // Held up to the length that is checked: overlapping strings share the file's bytes, and
  // copies of them must not multiply it.
  strings_ = CheckedStrings(file);
  // numbers_ and drawn_ follow file.strings index by index, and Count() is their size.
  for (const LanguageString& string : file.strings) {
    numbers_.push_back(string.number);
    drawn_.push_back(DrawnByPcGame(file.header, string.number));
  }
  CheckAll();
}

void GameStringsList::SetScreen(GameScreen screen) {
  if (screen == screen_) return;
  screen_ = screen;
  SourcesChanged();
}

void GameStringsList::CheckAll() {
  // Both are dropped before building, so a failed build leaves no stale font or checks behind.
  checks_.reset();
  font_.reset();
  GameFontResult built = BuildGameFont(table_, texts_, screen_);
  // The failure text is cleared on success, so an earlier refusal stops showing.
  fontFailure_ = built.font ? std::string() : built.failure;
  if (!built.font) return;
  font_ = std::move(built.font);
  // The checks are made over strings_, the new font and drawn_; they are built only once a font
  // exists.
  checks_.emplace(strings_, *font_, drawn_);
}

std::vector<int> GameStringsList::SourcesChanged() {
  // No strings, no rows to report.
  if (strings_.empty()) return {};
  // No checks yet (none built, or the last build failed): everything is checked afresh and every
  // row may have changed.
  if (!checks_) {
    CheckAll();
    return Every(Count());
  }
  GameFontResult built = BuildGameFont(table_, texts_, screen_);
  // On failure, CheckAll records the reason and drops the checks, so every row loses its problems
  // and all are returned.
  if (!built.font) {
    CheckAll();
    return Every(Count());
  }
  font_ = std::move(built.font);
  // Update compares against the new font and returns only the strings whose results changed.
  return checks_->Update(*font_);
}

std::vector<int> GameStringsList::EntryChanged(int entry) {
  if (strings_.empty()) return {};
  // RebuildGameFont needs the current font, which exists only with checks, so without them the
  // full path is taken.
  if (!checks_) return SourcesChanged();
  GameFontResult built = RebuildGameFont(*font_, table_, texts_, entry);
  if (!built.font) {
    CheckAll();
    return Every(Count());
  }
  font_ = std::move(built.font);
  return checks_->Update(*font_);
}

bool GameStringsList::HasProblem(int string) const {
  // Counted must hold as well; a string the checks do not count reports no problem here.
  return checks_ && checks_->Counted(string) && checks_->HasProblem(string);
}

std::string GameStringsList::CheckedOn() const {
  return std::to_string(screen_.width) + " x " + std::to_string(screen_.height) +
         ", centred as the game centres its strings";
}

// With the filter off, every string is listed.
bool GameStringsList::Listed(int string) const { return !onlyProblems_ || HasProblem(string); }

const std::string& GameStringsList::Bytes(int string) const { return strings_.at(static_cast<std::size_t>(string)); }

GameStringRow GameStringsList::Row(int string) const {
  GameStringRow row;
  row.number = numbers_.at(static_cast<std::size_t>(string));
  row.typed = TypedText(Bytes(string));
  row.problems = Problems(string);
  row.drawn = Drawn(string);
  return row;
}

std::string GameStringsList::Problems(int string) const {
  std::string problems = Drawn(string) ? "" : "never drawn by the PC game (PlayStation group)";
  // Unlike the member HasProblem, this does not ask Counted, so an uncounted string still shows
  // its problems after the never-drawn mark, e.g. "never drawn by the PC game (PlayStation group);
  // " followed by the first problem.
  if (!checks_ || !checks_->HasProblem(string)) return problems;
  for (const std::string& problem : ProblemTexts(checks_->Check(string))) {
    if (!problems.empty()) problems += "; ";
    problems += problem;
  }
  return problems;
}

std::string GameStringsList::ProblemCounts() const {
  // E.g. "1 string checked on 640 x 480, centred as the game centres its strings", singular only
  // for exactly one.
  std::string text = std::to_string(Count()) + (Count() == 1 ? " string" : " strings") + " checked on " + CheckedOn();
  // Without checks the counts stop at the screen.
  if (!checks_) return text;
  text += ": " + std::to_string(checks_->WithProblems()) + " with problems";
  const auto& totals = checks_->Totals();
  for (int problem = 0; problem < kStringProblems; ++problem) {
    const int count = totals[static_cast<std::size_t>(problem)];
    // Problem kinds no string has are left out.
    if (count == 0) continue;
    text += "; " + ProblemName(static_cast<StringProblem>(problem)) + ": " + std::to_string(count);
  }
  return text;
}

std::string GameStringsList::EntryCounts() const {
  if (!checks_) return {};
  const std::array<int, GlyphTable::kCount> uses = checks_->EntryUses();
  std::vector<int> used;
  for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
    if (uses[static_cast<std::size_t>(entry)] > 0) used.push_back(entry);
  }
  // Most used first; stable_sort keeps entry order on ties. With uses 5, 3 and 5 for entries 1, 2
  // and 3, the order is 1, 3, 2.
  std::stable_sort(used.begin(), used.end(), [&uses](int a, int b) {
    return uses[static_cast<std::size_t>(a)] > uses[static_cast<std::size_t>(b)];
  });
  std::string text = "Entries used:";
  for (const int entry : used) text += " " + EntryTyped(entry) + " " + std::to_string(uses[static_cast<std::size_t>(entry)]);
  return text;
}

}  // namespace tesnik
