#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/game_font.h"
#include "game/language_file.h"
#include "game/string_check.h"

namespace tesnik {

// One row of the game strings list.
struct GameStringRow {
  int number = 0;       // the string's number in the file, from 0
  std::string typed;    // its text as the preview's text field takes it
  std::string problems; // what the game does wrong with it, "; " between, empty when nothing
  bool drawn = true;    // false for a string of the PlayStation group the PC game never draws
};

// The game strings window's logic: a language file's strings checked against the table being
// edited on the chosen screen. It reads the table and the parameter texts, never writes them;
// whoever changes them tells it, and it checks again only the strings that use what changed.
class GameStringsList {
 public:
  GameStringsList(const GlyphTable& table, const ParameterTexts& texts);

  // The strings of a file as far as it could be read; `failure` is why the rest could not be.
  void SetFile(std::string name, const LanguageFile& file);
  void SetScreen(GameScreen screen);
  // Each gives the strings whose row changed, in order.
  std::vector<int> EntryChanged(int entry);
  std::vector<int> SourcesChanged();

  // The screen and the alignment the strings are checked on, e.g. "640 x 480, centred as the
  // game centres its strings".
  std::string CheckedOn() const;
  // A note when the header's counts do not add up to the strings the game reads; else empty.
  const std::string& CountNote() const { return countNote_; }
  // Whether the PC game ever draws the string.
  bool Drawn(int string) const { return drawn_.at(static_cast<std::size_t>(string)); }

  // Only the strings with a problem are listed.
  void SetOnlyProblems(bool only) { onlyProblems_ = only; }
  bool OnlyProblems() const { return onlyProblems_; }
  bool Listed(int string) const;

  int Count() const { return static_cast<int>(numbers_.size()); }
  GameStringRow Row(int string) const;
  // The problems part of the row, which alone changes with the table; a string the PC game
  // never draws is marked as such before its problems.
  std::string Problems(int string) const;
  // Whether a string the game draws has a problem (one it never draws has none that counts).
  bool HasProblem(int string) const;
  const std::string& Bytes(int string) const;
  GameScreen Screen() const { return screen_; }
  const std::string& FileName() const { return name_; }
  // Why the file was not read whole, or why the patch refuses the table; empty when neither.
  const std::string& FileFailure() const { return fileFailure_; }
  const std::string& FontFailure() const { return fontFailure_; }

  // Above the list: how many strings have each problem, and the entries the strings use with
  // how many strings use each, the most used first.
  std::string ProblemCounts() const;
  std::string EntryCounts() const;

 private:
  void CheckAll();

  const GlyphTable& table_;
  const ParameterTexts& texts_;
  GameScreen screen_;
  std::string name_;
  std::string fileFailure_;
  std::string fontFailure_;
  std::string countNote_;
  std::vector<int> numbers_;
  std::vector<bool> drawn_;
  std::vector<std::string> strings_;  // kept for a font the patch accepts again
  std::optional<GameFont> font_;
  std::optional<StringChecks> checks_;
  bool onlyProblems_ = false;
};

}  // namespace tesnik
