#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/game_font.h"
#include "game/game_text_layout.h"

namespace tesnik {

// What can go wrong when the game shows a string with the table.
enum class StringProblem {
  TooWide,     // a line, centred at the screen's middle, passes an edge of the screen
  Undrawable,  // a byte PrintString cannot draw (codes 174 to 255, accent codes with a blank pair,
               // colour bytes 11 to 19, whose FontShades entry DrawChar reads past the ten colours)
  NotCut,      // an entry the string draws has no rectangle in the table
  Unmeasured,  // a line GetStringLength finds nothing in: the game draws it about 1024 pixels up
};
inline constexpr int kStringProblems = 4;

// What one string does on the chosen screen.
struct StringCheck {
  // The line that passes the screen's edges furthest (else the widest line as GetStringLength
  // measures it) when PrintString centres it on the screen's middle: its measured length,
  // where its pen starts, what its glyphs cover (from x drawnFrom, drawnWidth wide: the
  // letters from 128 up are drawn but not measured) and by how many pixels that passes the
  // left and right edges (0 when it stays inside).
  int widestLine = 0;
  int widestLength = 0;
  int penStart = 0;
  int drawnFrom = 0;
  int drawnWidth = 0;
  int pastLeft = 0;
  int pastRight = 0;
  std::vector<std::uint8_t> undrawable;  // the bytes with no glyph, once each in order
  std::vector<int> notCut;               // the entries drawn that are not cut, once each in order
  std::vector<int> unmeasuredLines;      // from 0
  EntrySet entries;                      // every entry the string draws or measures

  bool Has(StringProblem problem) const;
  bool Any() const;
  friend bool operator==(const StringCheck&, const StringCheck&) = default;
};

// One line of text per problem of a checked string, e.g. "wider than the screen: line 1 is
// 700 pixels, 30 past the left edge and 30 past the right".
std::vector<std::string> ProblemTexts(const StringCheck& check);

// How a user types the byte that draws entry `entry`, e.g. "e" or "{Cross}".
std::string EntryTyped(int entry);

// The name of a problem as the counts give it, e.g. "wider than the screen".
std::string ProblemName(StringProblem problem);

// The strings of a language file checked against one font (the table being edited on the
// chosen screen). Each string is checked as the game centres it in plain text of colour 0.
class StringChecks {
 public:
  // `strings` are the game's bytes of each string; a zero byte ends a string. A string whose
  // place in `counted` is false (one the game never draws) is checked but left out of the
  // totals; an empty `counted` counts every string.
  StringChecks(std::vector<std::string> strings, const GameFont& font, std::vector<bool> counted = {});
  ~StringChecks();
  StringChecks(StringChecks&&) noexcept;
  StringChecks& operator=(StringChecks&&) noexcept;

  // Takes a new font and checks again only the strings that use an entry whose record or
  // size changed (all of them when the blank's width or the screen changed). Gives the
  // indices of the strings checked again, in order.
  std::vector<int> Update(const GameFont& font);

  int Count() const { return static_cast<int>(strings_.size()); }
  const std::string& Bytes(int string) const { return strings_.at(static_cast<std::size_t>(string)); }
  // What the string does on the screen, made from what the checks keep of it.
  StringCheck Check(int string) const;
  // Whether the string has any problem, without making its check.
  bool HasProblem(int string) const { return records_.at(static_cast<std::size_t>(string)).problems != 0; }

  // Whether the string counts in the totals.
  bool Counted(int string) const { return counted_.empty() || counted_.at(static_cast<std::size_t>(string)); }
  // How many counted strings have each problem, by StringProblem.
  const std::array<int, kStringProblems>& Totals() const { return totals_; }
  // How many counted strings have any problem.
  int WithProblems() const { return withProblems_; }
  // How many strings use each entry, by entry.
  const std::array<int, GlyphTable::kCount>& EntryUses() const { return uses_; }
  // The indices of the strings that draw or measure `entry`, in order.
  std::vector<int> StringsUsing(int entry) const;

 private:
  class Measures;
  // What a check keeps of a string: most strings have no list to keep, so the lists of those
  // that have one are kept apart.
  struct Record {
    int widestLine = 0;
    int widestLength = 0;
    int drawnLeft = 0;  // what the line's glyphs cover from its pen
    int drawnRight = 0;
    std::uint32_t lists = 0;     // 1 + the index of the string's lists in lists_, 0 while it has none
    std::uint8_t problems = 0;   // bit StringProblem set for each problem the string has
  };
  struct Lists {
    std::vector<std::uint8_t> undrawable;
    std::vector<int> notCut;
    std::vector<int> unmeasuredLines;
  };
  // Checks the string again; gives the entries it uses, 0 to 63 in `low` and 64 up in `high`.
  void CheckOne(std::size_t string, std::uint64_t& low, std::uint64_t& high);
  void Tally(std::size_t string, int sign);
  std::span<const std::uint64_t> Users(int entry) const;

  std::vector<std::string> strings_;
  std::vector<bool> counted_;
  std::vector<Record> records_;
  std::vector<Lists> lists_;
  // The index from entry to strings, a row of bits per entry: bit s % 64 of word s / 64 of
  // entry e's row is set when string s draws or measures entry e. The entries a string uses
  // do not depend on the font.
  std::vector<std::uint64_t> users_;
  std::size_t rowWords_ = 0;
  std::array<int, GlyphTable::kCount> uses_{};
  GameFont font_;
  std::unique_ptr<Measures> measures_;
  std::vector<LineShape> shapes_;  // kept only for its storage
  std::array<int, kStringProblems> totals_{};
  int withProblems_ = 0;
};

}  // namespace tesnik
