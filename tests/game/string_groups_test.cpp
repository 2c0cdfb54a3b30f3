#include "game/string_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/string_check.h"
#include "tests/game/game_test_fonts.h"

namespace tesnik {
namespace {

// A header laid out as the game's code names its strings: 204 common, 96 PlayStation, 58 PC.
LanguageFileHeader GameHeader() {
  LanguageFileHeader header;
  header.strings = 204;
  header.psxStrings = 96;
  header.pcStrings = 58;
  return header;
}

// DoCredits prints the headings CreditGroups names: TXT_PSX_Programmers is string 246 (the
// PlayStation group's 43rd) and TXT_Additional_Sound_FX string 259 (its 56th). The group's
// others (the memory card texts from 204, the PlayStation team's names from 260) are never
// drawn on the PC; the strings around the group are.
TEST(StringGroups, OfThePlayStationGroupThePcGameDrawsOnlyTheCreditsHeadings) {
  const LanguageFileHeader header = GameHeader();
  struct Case {
    int number;
    bool drawn;
  };
  for (const Case& c : {Case{0, true}, Case{203, true}, Case{204, false}, Case{220, false}, Case{245, false},
                        Case{246, true}, Case{259, true}, Case{260, false}, Case{299, false}, Case{300, true},
                        Case{357, true}}) {
    EXPECT_EQ(DrawnByPcGame(header, c.number), c.drawn) << c.number;
  }
  // The group is where the header puts it.
  LanguageFileHeader shifted = header;
  shifted.strings = 10;
  EXPECT_TRUE(DrawnByPcGame(shifted, 9));
  EXPECT_FALSE(DrawnByPcGame(shifted, 10));
  EXPECT_TRUE(DrawnByPcGame(shifted, 52));
  EXPECT_FALSE(DrawnByPcGame(shifted, 66));
  EXPECT_TRUE(DrawnByPcGame(shifted, 106));
}

// LoadGameflow copies 358 offsets whatever the counts: a header of 200 + 96 + 58 = 354 makes
// the game read the first four bytes of the string data as two more offsets.
TEST(StringGroups, AHeaderWhoseCountsDoNotAddUpIsNoted) {
  EXPECT_EQ(StringCountNote(GameHeader()), "");
  LanguageFileHeader header = GameHeader();
  header.strings = 200;
  EXPECT_EQ(StringCountNote(header),
            "The header counts 354 strings (200 common, 96 PlayStation, 58 PC), but the game reads 358 offsets "
            "whatever the header says: it would read other bytes than these as its strings.");
}

// A string the PC game never draws is checked but counts in no total.
TEST(StringGroups, AStringLeftUncountedAddsToNoTotal) {
  using game_test::Fields;
  using game_test::FontFor;
  using game_test::Record;
  using game_test::TableOf;
  const GameFont font = FontFor(TableOf({{32, Record(10, 13, -11)}}), Fields());
  const std::vector<std::string> strings = {std::string(60, 'A'), std::string(60, 'A'), "A"};
  const StringChecks checks(strings, font, {true, false, true});
  EXPECT_TRUE(checks.HasProblem(1));
  EXPECT_FALSE(checks.Counted(1));
  EXPECT_EQ(checks.WithProblems(), 1);
  EXPECT_EQ(checks.Totals()[static_cast<std::size_t>(StringProblem::TooWide)], 1);
}

}  // namespace
}  // namespace tesnik
