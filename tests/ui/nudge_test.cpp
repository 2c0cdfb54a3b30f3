// Nudges of the selected character from the keyboard: the limits they stop at, and what they
// keep of an entry stored off the grid.
#include "ui/main/nudge.h"

#include "tests/ui/tool_fixture.h"

namespace tesnik {
namespace {

// kA is kLetterA under a shorter name; every case sets this one character's entry and selects it.
constexpr int kA = kLetterA;
constexpr auto Entry = EntryOfUnits;

using Nudge = ToolFixture;

// One row of the table holds the entry before the nudge, the kind and step, and the entry expected
// after it; where expected equals start, the nudge must refuse.
struct LimitCase {
  const char* name;
  GlyphEntry start;
  NudgeKind kind;
  int dx, dy;
  GlyphEntry expected;
};

// These cases put the limit at 256 units. At x 246 with width 10 the entry cannot move right,
// while from 245 it still moves to 246. Width and height stop the same way, and a zero size cannot
// shrink.
TEST_F(Nudge, NudgesStopAtTheLimits) {
  const LimitCase cases[] = {
      {"left edge", Entry(0, 5, 10, 10, 0), NudgeKind::Move, -1, 0, Entry(0, 5, 10, 10, 0)},
      {"top edge", Entry(5, 0, 10, 10, 0), NudgeKind::Move, 0, -1, Entry(5, 0, 10, 10, 0)},
      {"right edge", Entry(246, 5, 10, 10, 0), NudgeKind::Move, 1, 0, Entry(246, 5, 10, 10, 0)},
      {"bottom edge", Entry(5, 246, 10, 10, 0), NudgeKind::Move, 0, 1, Entry(5, 246, 10, 10, 0)},
      {"last step to the right edge", Entry(245, 5, 10, 10, 0), NudgeKind::Move, 1, 0,
       Entry(246, 5, 10, 10, 0)},
      {"no width", Entry(5, 5, 0, 10, 0), NudgeKind::Resize, -1, 0, Entry(5, 5, 0, 10, 0)},
      {"no height", Entry(5, 5, 10, 0, 0), NudgeKind::Resize, 0, -1, Entry(5, 5, 10, 0, 0)},
      {"width to the right edge", Entry(250, 5, 6, 10, 0), NudgeKind::Resize, 1, 0,
       Entry(250, 5, 6, 10, 0)},
      {"height to the bottom edge", Entry(5, 200, 6, 56, 0), NudgeKind::Resize, 0, 1,
       Entry(5, 200, 6, 56, 0)},
      {"lowest baseline", Entry(5, 5, 6, 6, -999), NudgeKind::Baseline, 0, -1,
       Entry(5, 5, 6, 6, -999)},
      {"highest baseline", Entry(5, 5, 6, 6, 9999), NudgeKind::Baseline, 0, 1,
       Entry(5, 5, 6, 6, 9999)},
      // A hand-made preset may hold a rectangle no cut makes: it moves back, never further out.
      {"left of the canvas, further", Entry(-1, 5, 6, 6, 0), NudgeKind::Move, -1, 0,
       Entry(-1, 5, 6, 6, 0)},
      {"left of the canvas, back in", Entry(-1, 5, 6, 6, 0), NudgeKind::Move, 1, 0,
       Entry(0, 5, 6, 6, 0)},
      {"wider than the canvas", Entry(0, 0, 1000, 6, 0), NudgeKind::Move, 1, 0,
       Entry(0, 0, 1000, 6, 0)},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // History is cleared for each case so that the count below sees only this nudge.
    document.History().clear();
    SetEntry(kA, c.start);
    selected = kA;
    // The result is true exactly when the entry changed, and false when the nudge is refused.
    EXPECT_EQ(NudgeSelected(tools, c.kind, c.dx, c.dy), !(c.start == c.expected));
    EXPECT_EQ(table.At(kA), c.expected);
    // Each nudge that is applied adds one history step; a refused one adds none.
    EXPECT_EQ(document.History().count(), c.start == c.expected ? 0 : 1);
    EXPECT_EQ(document.Modified(), !(c.start == c.expected));
  }
}

TEST_F(Nudge, AVerticalMoveKeepsAnXStoredOffTheGrid) {
  // This x lies between grid steps of 1/255, at 10.4 of them.
  SetEntry(kA, GlyphEntry{10.4 / 255, 5 / 255.0, 6, 6, 0});
  selected = kA;
  NudgeSelected(tools, NudgeKind::Move, 0, 1);
  // A step down moves y by one grid step, from 5/255 to 6/255, and leaves x exactly as stored
  // rather than snapping it onto the grid.
  EXPECT_EQ(table.At(kA).x, 10.4 / 255);
  EXPECT_EQ(table.At(kA).y, 6 / 255.0);
}

}  // namespace
}  // namespace tesnik
