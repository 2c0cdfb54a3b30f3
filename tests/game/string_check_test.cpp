#include "game/string_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_test_fonts.h"

namespace tesnik {
namespace {

using game_test::Fields;
using game_test::FontFor;
using game_test::Record;
using game_test::TableOf;

constexpr int kA = 32, kB = 33, kC = 66, kE = 68, kG = 70, kGrave = 58, kAcute = 59, kDotlessI = 91;

// On 640 x 480 in legacy mode A and B are 12 and 13 pixels wide (w x 1.248046875 cut toward
// zero), a blank 8, a tab 40; c and the grave accent are not cut.
GlyphTable TestTable() {
  return TableOf({{kA, Record(10, 13, -11)},
                  {kB, Record(11, 13, -11)},
                  {kE, Record(9, 9, -7)},
                  {kAcute, Record(6, 4, -4)},
                  {kDotlessI, Record(5, 9, -7)},
                  {kG, Record(12, 12, -7)}});
}

std::string Bytes(std::initializer_list<int> codes) {
  std::string bytes;
  for (int code : codes) bytes += static_cast<char>(code);
  return bytes;
}

const std::vector<std::string> kStrings = {
    "AB",                                  // 0: fine
    std::string(54, 'A'),                  // 1: 648 pixels, 4 past each edge
    "A" + Bytes({200, 130, 'B'}),          // 2: 200 has no glyph; é is drawn
    "Ac",                                  // 3: c is not cut
    "A\n" + Bytes({130, 130}) + "\nB",     // 4: the middle line holds only accented letters
    "A" + Bytes({3, 'g', 9, 'B', 255}),    // 5: a colour, a tab and 255
    Bytes({141}) + "e" + Bytes({141}),     // 6: the grave accent over the dotless i is not cut
    "A\n" + std::string(53, 'A') + " AB",  // 7: 53 x 12 + 8 + 25 = 669 on the second line
};

struct Expected {
  int widestLine, widestLength, pastLeft, pastRight;
  std::vector<std::uint8_t> undrawable;
  std::vector<int> notCut;
  std::vector<int> unmeasuredLines;
};

TEST(StringChecks, FindsEachProblemOfEachString) {
  const StringChecks checks(kStrings, FontFor(TestTable(), Fields()));
  const std::vector<Expected> expected = {
      {0, 25, 0, 0, {}, {}, {}},
      {0, 648, 4, 4, {}, {}, {}},
      {0, 25, 0, 0, {200}, {}, {}},
      {0, 13, 0, 0, {}, {kC}, {}},  // an uncut entry is written 1 wide
      {2, 13, 0, 0, {}, {}, {1}},
      {0, 12 + 14 + 40 + 13, 0, 0, {255}, {}, {}},
      {0, 11, 0, 0, {}, {kGrave}, {}},
      {1, 669, 14, 15, {}, {}, {}},
  };
  ASSERT_EQ(checks.Count(), static_cast<int>(expected.size()));
  for (std::size_t at = 0; at < expected.size(); ++at) {
    SCOPED_TRACE(at);
    const StringCheck& check = checks.Check(static_cast<int>(at));
    const Expected& want = expected[at];
    EXPECT_EQ(check.widestLine, want.widestLine);
    EXPECT_EQ(check.widestLength, want.widestLength);
    EXPECT_EQ(check.pastLeft, want.pastLeft);
    EXPECT_EQ(check.pastRight, want.pastRight);
    EXPECT_EQ(check.undrawable, want.undrawable);
    EXPECT_EQ(check.notCut, want.notCut);
    EXPECT_EQ(check.unmeasuredLines, want.unmeasuredLines);
  }
  EXPECT_EQ(checks.Totals(), (std::array<int, kStringProblems>{2, 2, 2, 1}));
  EXPECT_EQ(checks.WithProblems(), 7);
  const std::array<int, GlyphTable::kCount> uses = checks.EntryUses();
  EXPECT_EQ(uses[kA], 7);
  EXPECT_EQ(uses[kE], 3);  // é twice, e once
  EXPECT_EQ(uses[kGrave], 1);
  EXPECT_EQ(uses[kC], 1);
  EXPECT_EQ(checks.StringsUsing(kAcute), (std::vector<int>{2, 4}));
}

TEST(StringChecks, TheScreenMovesTheEdges) {
  // On 1280 x 960 A is 24 pixels wide, B 27 and a blank 16: 53 x 24 + 16 + 24 + 27.
  const StringChecks checks(kStrings, FontFor(TestTable(), Fields(), {1280, 960}));
  const StringCheck& check = checks.Check(7);
  EXPECT_EQ(check.widestLength, 1339);
  EXPECT_EQ(check.pastLeft, 29);
  EXPECT_EQ(check.pastRight, 30);
}

// A store checks again only the strings that use the stored entry, and leaves every check
// as a check from scratch gives it.
TEST(StringChecks, AStoreChecksAgainOnlyTheStringsUsingItsEntry) {
  GlyphTable table = TestTable();
  StringChecks checks(kStrings, FontFor(table, Fields()));
  struct Store {
    int entry;
    GlyphEntry record;
    std::vector<int> redone;
  };
  const Store stores[] = {
      {kC, Record(8, 9, -7), {3}},          // c is cut now
      {kA, Record(12, 13, -11), {0, 1, 2, 3, 4, 5, 7}},
      {kGrave, Record(6, 4, -4), {6}},
  };
  for (const Store& store : stores) {
    SCOPED_TRACE(store.entry);
    table.Set(store.entry, store.record);
    const GameFont font = FontFor(table, Fields());
    EXPECT_EQ(checks.Update(font), store.redone);
    const StringChecks fresh(kStrings, font);
    for (int at = 0; at < checks.Count(); ++at) EXPECT_EQ(checks.Check(at), fresh.Check(at)) << at;
    EXPECT_EQ(checks.Totals(), fresh.Totals());
    EXPECT_EQ(checks.WithProblems(), fresh.WithProblems());
  }
  EXPECT_EQ(checks.Update(FontFor(table, Fields())), std::vector<int>{});
  EXPECT_EQ(checks.Update(FontFor(table, Fields(), {800, 600})).size(), kStrings.size());
}

// Strings are indexed 64 to a word: with 150 strings, some in each word and the last word
// part full, each entry finds exactly the strings whose bytes select it, and a store of it
// checks exactly those again.
TEST(StringChecks, EachEntryFindsTheStringsThatUseItAcrossManyStrings) {
  constexpr int kCount = 150;
  const auto byteOf = [](int entry) { return static_cast<char>(entry >= 94 ? entry - 94 + 20 : entry + '!'); };
  std::vector<std::string> strings(kCount);
  std::vector<EntrySet> used(kCount);
  unsigned seed = 7;
  for (int string = 0; string < kCount; ++string) {
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
      seed = seed * 1103515245u + 12345u;
      // String 0 uses nothing, string 64 everything, the others about a fifth of the entries.
      const bool uses = string == 64 || (string != 0 && (seed >> 16) % 5 == 0);
      if (!uses) continue;
      strings[static_cast<std::size_t>(string)] += byteOf(entry);
      used[static_cast<std::size_t>(string)].set(static_cast<std::size_t>(entry));
    }
  }
  GlyphTable table = TestTable();
  StringChecks checks(strings, FontFor(table, Fields()));
  for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
    std::vector<int> expected;
    for (int string = 0; string < kCount; ++string) {
      if (used[static_cast<std::size_t>(string)].test(static_cast<std::size_t>(entry))) expected.push_back(string);
    }
    EXPECT_EQ(checks.StringsUsing(entry), expected) << entry;
    EXPECT_EQ(checks.EntryUses()[static_cast<std::size_t>(entry)], static_cast<int>(expected.size())) << entry;
  }
  for (int string = 0; string < kCount; ++string) {
    EXPECT_EQ(checks.Check(string).entries, used[static_cast<std::size_t>(string)]) << string;
  }
  // Wider records of the height and offset of A's, which leave the other entries' shading alone.
  for (const int entry : {kA, kB, 105}) {
    table.Set(entry, Record(20, 13, -11));
    EXPECT_EQ(checks.Update(FontFor(table, Fields())), checks.StringsUsing(entry)) << entry;
  }
}

// PrintString centres a line by GetStringLength's length, which leaves out the bytes from 128
// up (read as negative chars), but draws those letters and moves the pen past each. "AB" and
// fifty é on 640 x 480: A 12 and B 13 measure 25, so the pen starts at 320 - 12 = 308; each é
// is e (11 wide) with its accent inside it, so the glyphs cover 25 + 50 x 11 = 575 pixels from
// x 308, to 883: 243 past the right edge.
TEST(StringChecks, ALineIsTooWideByWhatTheGameDraws) {
  const std::string fiftyAcute(50, static_cast<char>(130));
  struct Case {
    std::string bytes;
    int widestLength, drawnFrom, drawnWidth, pastLeft, pastRight;
    std::string text;  // empty when the line fits
  };
  const std::vector<Case> cases = {
      {"AB" + fiftyAcute, 25, 308, 575, 0, 243,
       "wider than the screen: line 1 measures 25 pixels, drawn 575 wide from x 308: 243 past the right edge"},
      // Fifty é and B: only B's 13 pixels centre the line.
      {"A\n" + fiftyAcute + "B", 13, 314, 563, 0, 237,
       "wider than the screen: line 2 measures 13 pixels, drawn 563 wide from x 314: 237 past the right edge"},
      // Fifty blanks measure 400 but draw nothing around A: it fits wherever the length says.
      {std::string(50, ' ') + "A" + std::string(50, ' '), 812, 314, 12, 0, 0, ""},
      // As measured: the old wording, both edges given.
      {std::string(54, 'A'), 648, -4, 648, 4, 4,
       "wider than the screen: line 1 is 648 pixels wide, 4 past the left edge and 4 past the right"},
  };
  std::vector<std::string> strings;
  for (const Case& c : cases) strings.push_back(c.bytes);
  const StringChecks checks(strings, FontFor(TestTable(), Fields()));
  for (std::size_t at = 0; at < cases.size(); ++at) {
    SCOPED_TRACE(at);
    const Case& want = cases[at];
    const StringCheck check = checks.Check(static_cast<int>(at));
    EXPECT_EQ(check.widestLength, want.widestLength);
    EXPECT_EQ(check.drawnFrom, want.drawnFrom);
    EXPECT_EQ(check.drawnWidth, want.drawnWidth);
    EXPECT_EQ(check.pastLeft, want.pastLeft);
    EXPECT_EQ(check.pastRight, want.pastRight);
    EXPECT_EQ(checks.HasProblem(static_cast<int>(at)), !want.text.empty());
    EXPECT_EQ(ProblemTexts(check), want.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{want.text});
  }
}

// PrintString takes bytes 11 to 19 as colours 10 to 18, past the end of the game's ten.
TEST(StringChecks, AColourByteWithoutAColourIsAProblem) {
  const StringChecks checks({"A" + Bytes({12}) + "B" + Bytes({19, 8}) + "A"}, FontFor(TestTable(), Fields()));
  EXPECT_EQ(checks.Check(0).undrawable, (std::vector<std::uint8_t>{12, 19}));
  EXPECT_EQ(checks.Totals()[static_cast<std::size_t>(StringProblem::Undrawable)], 1);
  EXPECT_EQ(ProblemTexts(checks.Check(0)),
            std::vector<std::string>{"colour bytes the game has no colour for: 12 and 19; the game's text routine "
                                     "(DrawChar) reads its colour from past the end of its colours"});
}

TEST(StringChecks, SaysWhatEachProblemMeans) {
  const StringChecks checks(kStrings, FontFor(TestTable(), Fields()));
  EXPECT_EQ(ProblemTexts(checks.Check(0)), std::vector<std::string>{});
  EXPECT_EQ(ProblemTexts(checks.Check(7)),
            std::vector<std::string>{
                "wider than the screen: line 2 is 669 pixels wide, 14 past the left edge and 15 past the right"});
  const std::string undrawable = "; the game's text routine (PrintString) draws a record from outside the table "
                                 "there and moves the rest of the line by its width";
  EXPECT_EQ(ProblemTexts(checks.Check(2)), std::vector<std::string>{"a byte the table cannot draw: 200" + undrawable});
  EXPECT_EQ(ProblemTexts(checks.Check(6)),
            std::vector<std::string>{"uses an entry that is not cut: 58 ([); the game draws whatever the record holds"});
  EXPECT_EQ(ProblemTexts(checks.Check(4)),
            std::vector<std::string>{"line 2 holds nothing the game measures (accented letters only, or nothing): "
                                     "the game draws it about 1024 pixels up"});
  StringCheck several;
  several.undrawable = {200, 174};
  several.notCut = {kC, 94};
  several.unmeasuredLines = {0, 2};
  EXPECT_EQ(ProblemTexts(several),
            (std::vector<std::string>{
                "bytes the table cannot draw: 200 and 174" + undrawable,
                "uses entries that are not cut: 66 (c) and 94 ({Cross}); the game draws whatever the record holds",
                "lines 1 and 3 hold nothing the game measures (accented letters only, or nothing): the game draws "
                "them about 1024 pixels up"}));
}

// A language file written in Windows' encoding has é as 233: the game cannot draw it, and its
// é is 130. Bytes that are no letter of the game's (200 is È, which the game lacks; 174 is ®)
// get no such note.
TEST(StringChecks, NamesTheGamesCodeForALetterWrittenInWindowsEncoding) {
  const struct {
    std::vector<std::uint8_t> bytes;
    std::string notes;
  } cases[] = {
      {{233}, "; {233} is \u00e9 in Windows' encoding; the game's \u00e9 is 130 (its DOS code page)"},
      {{252, 200},
       "; {252} is \u00fc in Windows' encoding; the game's \u00fc is 129 (its DOS code page)"},
      {{200, 174}, ""},
  };
  for (const auto& c : cases) {
    StringCheck check;
    check.undrawable = c.bytes;
    const std::vector<std::string> texts = ProblemTexts(check);
    ASSERT_EQ(texts.size(), 1u);
    const std::string base =
        "; the game's text routine (PrintString) draws a record from outside the table there and moves the rest of the "
        "line by its width";
    EXPECT_EQ(texts[0].substr(texts[0].find(base) + base.size()), c.notes);
  }
}

}  // namespace
}  // namespace tesnik
