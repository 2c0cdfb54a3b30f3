/*
 * Tests GlyphTable, a fixed table of 106 entries that starts zeroed, and the captions
 * GlyphCatalogue gives each entry. Set and At reach one entry by index and throw IndexError for an
 * index outside 0 to 105; a refused Set leaves the table unchanged. Captions are the entry's
 * character or name followed by a blank.
 */
#include "core/glyph_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "core/errors.h"
#include "core/glyph_catalogue.h"

namespace tesnik {
namespace {

TEST(GlyphTable, StartsZeroedAndKeepsEveryEntryApart) {
  GlyphTable table;
  // A default-built table holds only zero entries, checked through its iterator.
  for (const GlyphEntry& entry : table) EXPECT_EQ(entry, GlyphEntry{});

  const GlyphEntry last{100.0 / 255, 10.0 / 255, 12, 14, -13};
  const GlyphEntry first{1.0 / 255, 2.0 / 255, 3, 4, 5};
  // Setting the last entry and then the first checks that neither write reaches the other.
  table.Set(105, last);
  table.Set(0, first);
  EXPECT_EQ(table.At(105), last);
  EXPECT_EQ(table.At(0), first);
  // Iteration visits exactly the 106 entries, no more.
  EXPECT_EQ(std::distance(table.begin(), table.end()), 106);
}

TEST(GlyphTable, RefusesAnIndexOutsideTheTableTouchingNothing) {
  GlyphTable table;
  table.Set(0, {1.0 / 255, 0, 1, 1, 1});
  table.Set(105, {2.0 / 255, 0, 2, 2, 2});
  // A copy taken before the refused calls, compared entry by entry at the end.
  const GlyphTable before = table;
  const GlyphTable& constTable = table;
  for (int index : {106, -1, 1000}) {
    EXPECT_THROW(table.Set(index, {9, 9, 9, 9, 9}), IndexError) << index;
    EXPECT_THROW(table.At(index), IndexError) << index;
    // The const overload of At must refuse the same indexes.
    EXPECT_THROW(constTable.At(index), IndexError) << index;
  }
  EXPECT_TRUE(std::equal(table.begin(), table.end(), before.begin()));
}

TEST(GlyphCatalogue, NamesEveryEntryWithATrailingBlank) {
  ASSERT_EQ(GlyphTable::kCount, 106);
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    const std::string& caption = GlyphCatalogue::Caption(i);
    // At least one visible character plus the trailing blank.
    ASSERT_GE(caption.size(), 2u) << i;
    EXPECT_EQ(caption.back(), ' ') << i;
    // Indexes 0..57 and 64..89 follow the character codes 33..90 and 97..122.
    if (i <= 57 || (i >= 64 && i <= 89)) {
      EXPECT_EQ(caption, std::string(1, static_cast<char>(i + 33)) + " ") << i;
    }
  }
  EXPECT_EQ(GlyphCatalogue::Caption(1), "\" ");
  EXPECT_EQ(GlyphCatalogue::Caption(58), "` ");
  EXPECT_EQ(GlyphCatalogue::Caption(59), "Combining Acute Accent ");
  EXPECT_EQ(GlyphCatalogue::Caption(60), "Circumflex ");
  EXPECT_EQ(GlyphCatalogue::Caption(61), "Diaeresis ");
  EXPECT_EQ(GlyphCatalogue::Caption(90), "Cedilla c ");
  EXPECT_EQ(GlyphCatalogue::Caption(92), "Reversed Question Mark ");
  EXPECT_EQ(GlyphCatalogue::Caption(105), "PSX L2 ");
  // Caption shares the table's range and throws outside it.
  EXPECT_THROW(GlyphCatalogue::Caption(106), IndexError);
  EXPECT_THROW(GlyphCatalogue::Caption(-1), IndexError);
}

}  // namespace
}  // namespace tesnik
