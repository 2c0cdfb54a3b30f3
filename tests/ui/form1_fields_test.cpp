// The resolution buttons, the OLD colour rule, the focus-loss normalisation and the notice.
#include <string>
#include <vector>

#include "tests/ui/form1_fixture.h"

namespace tesnik {
namespace {

using Form1Fields = Form1Fixture;

TEST_F(Form1Fields, NewAndOldSetBothResolutionsAndTheHighlight) {
  form.Command7Click();
  EXPECT_EQ(state.Resolution1, "600");
  EXPECT_EQ(state.Resolution2, "800");
  EXPECT_EQ(form.C.Command4BackColour, kPlainButton);
  EXPECT_EQ(form.C.FocusRequest, "Command8");

  // The request is cleared so the next check proves Command4 sets it itself.
  form.C.FocusRequest.clear();
  form.Command4Click();
  EXPECT_EQ(state.Resolution1, "240");
  EXPECT_EQ(state.Resolution2, "512");
  EXPECT_EQ(form.C.Command4BackColour, kOldHighlight);
  EXPECT_EQ(form.C.FocusRequest, "Command8");
}

struct ColourCase {
  const char* height;  // Text1
  const char* width;   // Text2
  BgrColour expected;
};

// The highlight follows the lenient numeric value of each text, not its exact string. "240.0",
// "240x", spaces inside, and "&HF0" all count as 240. A swapped pair, an empty width, extra
// digits, or an overflowing "1e999" lose the highlight. The last case restores it.
TEST_F(Form1Fields, OldColourFollowsTheLenientValuesOfBothTexts) {
  const ColourCase cases[] = {
      {"240.0", "512", kOldHighlight},   {"240x", "512", kOldHighlight},
      {" 2 4 0 ", "512 px", kOldHighlight}, {"&HF0", "512", kOldHighlight},
      {"2400", "512", kPlainButton},     {"512", "240", kPlainButton},
      {"240", "", kPlainButton},         {"240", "5120", kPlainButton},
      {"1e999", "512", kPlainButton},    {"240", "512", kOldHighlight},
  };
  for (const ColourCase& c : cases) {
    form.SetText(ParameterField::Resolution1, c.height);
    form.SetText(ParameterField::Resolution2, c.width);
    EXPECT_EQ(form.C.Command4BackColour, c.expected) << c.height << " x " << c.width;
  }
}

// The rule reruns on every change of the text, so the colour flips back once "2400" is trimmed to
// "240".
TEST_F(Form1Fields, OldColourChangesAsTheHeightIsTyped) {
  const std::vector<std::pair<std::string, BgrColour>> typing = {
      {"2", kPlainButton}, {"24", kPlainButton}, {"240", kOldHighlight}, {"2400", kPlainButton},
      {"240", kOldHighlight}};
  for (const auto& [text, colour] : typing) {
    form.SetText(ParameterField::Resolution1, text);
    EXPECT_EQ(form.C.Command4BackColour, colour) << text;
  }
}

struct NormaliseCase {
  const char* typed;
  const char* normalised;
};

// Each typed text becomes the text form of its lenient value: junk and empty give "0", trailing
// zeros go, and an overflow gives the largest double.
TEST_F(Form1Fields, FocusLossWritesTheLenientNumberBack) {
  const NormaliseCase cases[] = {
      {"", "0"},        {"abc", "0"},   {"240.0", "240"}, {"  12x", "12"}, {"0.50", "0.5"},
      {"1.50", "1.5"},  {"-3", "-3"},   {"1 000", "1000"}, {"&H10", "16"},
      {"1e999", "1.79769313486232E+308"},
  };
  struct Field {
    ParameterField field;
    // A member-function pointer lets one loop drive all three fields' focus-loss handlers.
    void (Form1::*lostFocus)();
  };
  const Field fields[] = {{ParameterField::Resolution1, &Form1::Text1LostFocus},
                          {ParameterField::Resolution2, &Form1::Text2LostFocus},
                          {ParameterField::BaselineAbs, &Form1::Text3LostFocus}};
  for (const Field& f : fields) {
    for (const NormaliseCase& c : cases) {
      form.SetText(f.field, c.typed);
      (form.*f.lostFocus)();
      EXPECT_EQ(state.Parameter(f.field), c.normalised) << "'" << c.typed << "'";
      // Normalising again changes nothing.
      (form.*f.lostFocus)();
      EXPECT_EQ(state.Parameter(f.field), c.normalised) << "'" << c.typed << "'";
    }
  }
}

// Normalising the text on focus loss also reruns the colour rule, so the highlight matches the
// cleaned values.
TEST_F(Form1Fields, NormalisedResolutionRunsTheColourRule) {
  form.SetText(ParameterField::Resolution1, "240.0");
  form.SetText(ParameterField::Resolution2, "512abc");
  form.Text1LostFocus();
  form.Text2LostFocus();
  EXPECT_EQ(state.Resolution1, "240");
  EXPECT_EQ(state.Resolution2, "512");
  EXPECT_EQ(form.C.Command4BackColour, kOldHighlight);
}

// Ticks until the notice hides, at most `limit`.
int TicksUntilHidden(Form1& form, int limit) {
  for (int tick = 1; tick <= limit; ++tick) {
    form.Timer1Tick();
    if (!form.C.Label3.Visible) return tick;
  }
  return -1;
}

// The notice must hide on exactly its 30th tick, stop its timer, and reset NoticeTicks to 0.
TEST_F(Form1Fields, NoticeStaysForItsTicksThenStopsTheTimer) {
  form.ShowNotice(" Coordinates saved! ", 30);
  EXPECT_TRUE(form.C.Label3.Visible);
  EXPECT_TRUE(form.C.Timer1Enabled);
  EXPECT_EQ(form.C.Label3.Caption, " Coordinates saved! ");
  EXPECT_EQ(TicksUntilHidden(form, 200), 30);
  EXPECT_FALSE(form.C.Timer1Enabled);
  EXPECT_EQ(state.NoticeTicks, 0);
}

// A click does not hide the notice at once; it is hidden on the very next tick.
TEST_F(Form1Fields, ClickOnTheNoticeHidesItAtTheNextTick) {
  form.ShowNotice(" Alignment saved! ", 30);
  form.Timer1Tick();
  form.Label3Click();
  EXPECT_TRUE(form.C.Label3.Visible);
  EXPECT_EQ(TicksUntilHidden(form, 200), 1);
}

// After 20 ticks of the first notice, the second notice counts its full 120 ticks, carrying
// nothing over.
TEST_F(Form1Fields, ASecondNoticeReplacesTextAndRestartsTheCount) {
  form.ShowNotice(" Coordinates saved! ", 30);
  for (int i = 0; i < 20; ++i) form.Timer1Tick();
  form.ShowNotice(" Can't reload BMP! Using current. ", 120);
  EXPECT_EQ(form.C.Label3.Caption, " Can't reload BMP! Using current. ");
  EXPECT_EQ(TicksUntilHidden(form, 200), 120);
}

}  // namespace
}  // namespace tesnik
