// Typed values of the selected character: held to what a cut and a preset can keep.
#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

constexpr int kA = kLetterA;
constexpr auto Entry = EntryOfUnits;

using CharacterValuesStore = MainWindowFixture;

TEST_F(CharacterValuesStore, TypedValuesAreHeldToTheLimits) {
  const struct {
    CharacterValues typed;
    GlyphEntry expected;
  } cases[] = {
      {{300, -5, 400, 10, 20000}, Entry(256, 0, 0, 10, 9999)},
      {{250, 200, 400, 400, -5000}, Entry(250, 200, 6, 56, -999)},
      {{0, 0, 256, 256, 0}, Entry(0, 0, 256, 256, 0)},
  };
  logic.SetListIndex(kA);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.x);
    logic.StoreCharacterValues(c.typed);
    EXPECT_EQ(table.At(kA), c.expected);
    const CharacterValues shown = logic.SelectedValues();
    EXPECT_EQ(shown.width, c.expected.width);
    EXPECT_EQ(shown.baseline, c.expected.baseline);
  }
  // Values stored as shown change nothing: no step, an off-grid x kept.
  logic.Document.History().clear();
  table.At(kA) = GlyphEntry{10.4 / 255, 5 / 255.0, 6, 6, 3};
  logic.SetListIndex(kA);
  logic.StoreCharacterValues(logic.SelectedValues());
  EXPECT_EQ(table.At(kA).x, 10.4 / 255);
  EXPECT_EQ(logic.Document.History().count(), 0);
}

}  // namespace
}  // namespace tesnik
