// Typed values of the selected character: held to what a cut and a preset can keep.
#include "ui/main/character_values.h"

#include "tests/ui/tool_fixture.h"

namespace tesnik {
namespace {

constexpr int kA = kLetterA;
constexpr auto Entry = EntryOfUnits;

using CharacterValuesStore = ToolFixture;

TEST_F(CharacterValuesStore, TypedValuesAreHeldToTheLimits) {
  const struct {
    CharacterValues typed;
    GlyphEntry expected;
  } cases[] = {
      {{300, -5, 400, 10, 20000}, Entry(256, 0, 0, 10, 9999)},
      {{250, 200, 400, 400, -5000}, Entry(250, 200, 6, 56, -999)},
      {{0, 0, 256, 256, 0}, Entry(0, 0, 256, 256, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.x);
    StoreCharacterValues(document, kA, c.typed);
    EXPECT_EQ(table.At(kA), c.expected);
    const CharacterValues shown = ValuesOfEntry(document, kA);
    EXPECT_EQ(shown.width, c.expected.width);
    EXPECT_EQ(shown.baseline, c.expected.baseline);
  }
  // Values stored as shown change nothing: no step, an off-grid x kept.
  document.History().clear();
  SetEntry(kA, GlyphEntry{10.4 / 255, 5 / 255.0, 6, 6, 3});
  EXPECT_FALSE(StoreCharacterValues(document, kA, ValuesOfEntry(document, kA)));
  EXPECT_EQ(table.At(kA).x, 10.4 / 255);
  EXPECT_EQ(document.History().count(), 0);
}

}  // namespace
}  // namespace tesnik
