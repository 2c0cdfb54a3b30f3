// The resolution buttons, the OLD colour rule, the focus-loss normalisation and the notice.
#include <string>
#include <vector>

#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

using MainWindowFields = MainWindowFixture;

// NewClicked fills the two resolution fields with 600 x 800 and OldClicked with 240 x 512. Each
// click asks for focus to move to the focus sink. Only the 240 x 512 pair leaves the OLD button
// highlighted.
TEST_F(MainWindowFields, NewAndOldSetBothResolutionsAndTheHighlight) {
  logic.NewClicked();
  EXPECT_EQ(Texts().Resolution1, "600");
  EXPECT_EQ(Texts().Resolution2, "800");
  EXPECT_EQ(logic.Controls().oldButtonColour, kPlainButton);
  EXPECT_TRUE(logic.Controls().focusSinkRequested);

  // Reporting the focus move first means the focusSinkRequested check below sees a request made by
  // OldClicked, not the one left over from NewClicked.
  logic.FocusSinkMoved();
  logic.OldClicked();
  EXPECT_EQ(Texts().Resolution1, "240");
  EXPECT_EQ(Texts().Resolution2, "512");
  EXPECT_EQ(logic.Controls().oldButtonColour, kOldHighlight);
  EXPECT_TRUE(logic.Controls().focusSinkRequested);
}

// One row of the colour table: the texts put into Resolution1 (height) and Resolution2 (width),
// and the colour OLD must show after both are set.
struct ColourCase {
  const char* height;  // the height field
  const char* width;   // the width field
  BgrColour expected;
};

// The rule reads both texts leniently, not as raw strings. "240.0", "240x", digits with spaces and
// "&HF0" all read as 240, and "512 px" reads as 512. A swapped pair, an empty width, 5120 and the
// overflowing "1e999" stay plain, so only a height of 240 with a width of 512 highlights.
TEST_F(MainWindowFields, OldColourFollowsTheLenientValuesOfBothTexts) {
  const ColourCase cases[] = {
      {"240.0", "512", kOldHighlight},   {"240x", "512", kOldHighlight},
      {" 2 4 0 ", "512 px", kOldHighlight}, {"&HF0", "512", kOldHighlight},
      {"2400", "512", kPlainButton},     {"512", "240", kPlainButton},
      {"240", "", kPlainButton},         {"240", "5120", kPlainButton},
      {"1e999", "512", kPlainButton},    {"240", "512", kOldHighlight},
  };
  // Both fields are set on every row, so no row depends on the texts the previous row left.
  for (const ColourCase& c : cases) {
    logic.SetText(ParameterField::Resolution1, c.height);
    logic.SetText(ParameterField::Resolution2, c.width);
    EXPECT_EQ(logic.Controls().oldButtonColour, c.expected) << c.height << " x " << c.width;
  }
}

// The colour is recomputed on each single change of the height text, not only on focus loss. A
// fourth digit removes the highlight, and deleting it brings the highlight back.
TEST_F(MainWindowFields, OldColourChangesAsTheHeightIsTyped) {
  const std::vector<std::pair<std::string, BgrColour>> typing = {
      {"2", kPlainButton}, {"24", kPlainButton}, {"240", kOldHighlight}, {"2400", kPlainButton},
      {"240", kOldHighlight}};
  for (const auto& [text, colour] : typing) {
    logic.SetText(ParameterField::Resolution1, text);
    EXPECT_EQ(logic.Controls().oldButtonColour, colour) << text;
  }
}

// The text as typed, and the text the field must show once it loses focus.
struct NormaliseCase {
  const char* typed;
  const char* normalised;
};

// Focus loss writes back the leniently read number in short form. Empty or non-numeric text
// becomes 0, trailing zeros and trailing junk are dropped, and spaces between digits vanish.
// "&H10" reads as 16, and "1e999" comes back as the largest double. The same holds for both
// resolution fields and BaselineAbs.
TEST_F(MainWindowFields, FocusLossWritesTheLenientNumberBack) {
  const NormaliseCase cases[] = {
      {"", "0"},        {"abc", "0"},   {"240.0", "240"}, {"  12x", "12"}, {"0.50", "0.5"},
      {"1.50", "1.5"},  {"-3", "-3"},   {"1 000", "1000"}, {"&H10", "16"},
      {"1e999", "1.79769313486232E+308"},
  };
  const ParameterField fields[] = {ParameterField::Resolution1, ParameterField::Resolution2,
                                   ParameterField::BaselineAbs};
  for (const ParameterField field : fields) {
    for (const NormaliseCase& c : cases) {
      logic.SetText(field, c.typed);
      logic.FieldLostFocus(field);
      EXPECT_EQ(Texts()[field], c.normalised) << "'" << c.typed << "'";
      // Normalising again changes nothing.
      logic.FieldLostFocus(field);
      EXPECT_EQ(Texts()[field], c.normalised) << "'" << c.typed << "'";
    }
  }
}

// With "512abc" in the width, the highlight is checked after both fields were rewritten by focus
// loss to plain 240 and 512.
TEST_F(MainWindowFields, NormalisedResolutionRunsTheColourRule) {
  logic.SetText(ParameterField::Resolution1, "240.0");
  logic.SetText(ParameterField::Resolution2, "512abc");
  logic.FieldLostFocus(ParameterField::Resolution1);
  logic.FieldLostFocus(ParameterField::Resolution2);
  EXPECT_EQ(Texts().Resolution1, "240");
  EXPECT_EQ(Texts().Resolution2, "512");
  EXPECT_EQ(logic.Controls().oldButtonColour, kOldHighlight);
}

// Ticks until the notice hides, at most `limit`.
int TicksUntilHidden(MainWindowLogic& logic, int limit) {
  // Counting starts at 1, so the result is the number of NoticeTick calls, including the one that
  // hid the notice. -1 means it was still visible after `limit` ticks.
  for (int tick = 1; tick <= limit; ++tick) {
    logic.NoticeTick();
    if (!logic.Controls().notice.Visible) return tick;
  }
  return -1;
}

// A notice shown for 30 ticks hides on exactly the 30th tick. That tick also turns the timer off
// and leaves the tick count at 0.
TEST_F(MainWindowFields, NoticeStaysForItsTicksThenStopsTheTimer) {
  logic.ShowNotice(" Coordinates saved! ", 30);
  EXPECT_TRUE(logic.Controls().notice.Visible);
  EXPECT_TRUE(logic.Controls().noticeTimerEnabled);
  EXPECT_EQ(logic.Controls().notice.Caption, " Coordinates saved! ");
  EXPECT_EQ(TicksUntilHidden(logic, 200), 30);
  EXPECT_FALSE(logic.Controls().noticeTimerEnabled);
  EXPECT_EQ(logic.Controls().noticeTicks, 0);
}

// A click does not hide the notice at once; the notice stays visible until the next tick hides it.
TEST_F(MainWindowFields, ClickOnTheNoticeHidesItAtTheNextTick) {
  logic.ShowNotice(" Alignment saved! ", 30);
  logic.NoticeTick();
  logic.NoticeClicked();
  EXPECT_TRUE(logic.Controls().notice.Visible);
  EXPECT_EQ(TicksUntilHidden(logic, 200), 1);
}

// The second notice arrives after 20 of the first one's 30 ticks. It restarts the count at its own
// 120 instead of hiding with the first notice's remaining 10.
TEST_F(MainWindowFields, ASecondNoticeReplacesTextAndRestartsTheCount) {
  logic.ShowNotice(" Coordinates saved! ", 30);
  for (int i = 0; i < 20; ++i) logic.NoticeTick();
  logic.ShowNotice(" Can't reload BMP! Using current. ", 120);
  EXPECT_EQ(logic.Controls().notice.Caption, " Can't reload BMP! Using current. ");
  EXPECT_EQ(TicksUntilHidden(logic, 200), 120);
}

}  // namespace
}  // namespace tesnik
