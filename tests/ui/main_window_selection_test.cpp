// What the window shows of the selected character follows the document: a step that changes
// every entry or the selected one shows it again, whoever made it; a cut stored from the
// canvas keeps the rectangle as drawn.
#include <cmath>
#include <string>

#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

using MainWindowSelection = MainWindowFixture;

TEST_F(MainWindowSelection, StepsOfTheDocumentShowTheSelectedCharacterAgain) {
  logic.SetListIndex(kLetterA);
  const auto expectShown = [&](const GlyphEntry& entry) {
    EXPECT_EQ(logic.Cut().rect.Left, std::round(entry.x * kUnitsPerStored));
    EXPECT_EQ(logic.Cut().rect.Width, entry.width);
    EXPECT_EQ(logic.Controls().baselineReadout, std::to_string(entry.baseline));
    EXPECT_EQ(logic.Controls().readouts[3].Caption, "Height: " + std::to_string(entry.height));
  };

  EditSnapshot whole = logic.Document().Snapshot();
  whole.table.Set(kLetterA, EntryOfUnits(10, 20, 5, 6, -3));
  logic.Document().ChangeWhole(whole, "whole");
  expectShown(EntryOfUnits(10, 20, 5, 6, -3));

  logic.Document().ChangeEntry(kLetterA, EntryOfUnits(11, 21, 7, 8, 2), "one");
  expectShown(EntryOfUnits(11, 21, 7, 8, 2));

  // Another entry's change leaves the selection and what it shows.
  logic.Document().ChangeEntry(kLetterA + 1, EntryOfUnits(1, 1, 1, 1, 1), "other");
  EXPECT_EQ(logic.Controls().selectedIndex, kLetterA);
  expectShown(EntryOfUnits(11, 21, 7, 8, 2));

  // An undo of it selects the entry it changes.
  logic.UndoClicked();
  EXPECT_EQ(logic.Controls().selectedIndex, kLetterA + 1);
}

TEST_F(MainWindowSelection, AStoredCutKeepsTheRectangleAsDrawn) {
  logic.SetListIndex(kLetterA);
  Down(kLeftButton, 10.5f, 20.5f);
  Move(kLeftButton, 10.5f, 20.5f);
  Move(kLeftButton, 15.5f, 26.5f);
  // The preview dragged away from the baseline it would show for the entry.
  logic.DragAlignment(kLeftButton, 0, 40, 100);
  const RectControl preview = logic.Controls().glyphPreview;
  ASSERT_NE(preview.Top, 52);
  Down(kRightButton, 15.5f, 26.5f);
  ASSERT_EQ(logic.Document().History().count(), 1);
  EXPECT_EQ(logic.Controls().glyphPreview.Top, preview.Top);
  EXPECT_EQ(logic.Controls().notice.Caption, " Coordinates saved! ");
}

}  // namespace
}  // namespace tesnik
