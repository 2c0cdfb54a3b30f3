#include "preset/key_value_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace tesnik {
namespace {

struct LineCase {
  std::string line;
  std::string key;
  std::string value;
};

class ParseKeyValueTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseKeyValueTest, SplitsKeyAndValue) {
  const LineCase& c = GetParam();
  EXPECT_EQ(ParseKeyValue(c.line), (KeyValue{c.key, c.value}));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseKeyValueTest,
    ::testing::Values(
        // Skipped: blank lines, sections and comments in the first column.
        LineCase{"", "", ""}, LineCase{"    ", "", ""}, LineCase{"[Section]", "", ""},
        LineCase{"; note", "", ""}, LineCase{"[a=b", "", ""}, LineCase{";a=b", "", ""},
        // An indented comment is an ordinary key; a tab is not a blank.
        LineCase{"  ; note", "  ; note", ""}, LineCase{"\t", "\t", ""},
        LineCase{"\t;x=1", "\t;x", "1"},
        // Keys keep their blanks and are lower-cased; values keep their case.
        LineCase{"Spacing=0.075", "spacing", "0.075"},
        LineCase{"Spacing = 0.075", "spacing ", "0.075"},
        LineCase{"  Spacing=1", "  spacing", "1"}, LineCase{"NoEquals", "noequals", ""},
        LineCase{"=abc", "", "abc"}, LineCase{"a=b=c", "a", "b=c"},
        LineCase{"Background=C:\\Fonts\\Sheet.BMP", "background", "C:\\Fonts\\Sheet.BMP"},
        LineCase{"a=", "a", ""}, LineCase{"=", "", ""},
        // Trailing blanks go only with a comment; tabs are never trimmed.
        LineCase{"a=  b  ", "a", "b  "}, LineCase{"a=\tb", "a", "\tb"},
        LineCase{"a=b ; comment", "a", "b"}, LineCase{"a=b;", "a", "b"},
        LineCase{"a=;x", "a", ""}, LineCase{"a=;", "a", ""},
        LineCase{"a=b\t;c", "a", "b\t"}, LineCase{"a=b ;c;d", "a", "b"},
        LineCase{"a=  ;c", "a", ""}));

TEST(ParseKeyValueLimits, KeyIsCutAt255AndValueStartsAtPosition257) {
  const std::string upper(255, 'K');
  // Position 256 ('#') is passed over; the value starts at 257 with its blanks removed.
  const std::string line = upper + "#" + "  tail;x";
  EXPECT_EQ(ParseKeyValue(line).value, "tail");
  EXPECT_EQ(ParseKeyValue(line).key, std::string(255, 'k'));

  std::string noEquals(300, 'Z');
  EXPECT_EQ(ParseKeyValue(noEquals).value, std::string(300 - 256, 'Z'));
  EXPECT_EQ(ParseKeyValue(noEquals).key, std::string(255, 'z'));

  // An "=" at position 256 is read as part of nothing: the value begins right after it.
  EXPECT_EQ(ParseKeyValue(upper + "=v").value, "v");
}

TEST(ParseKeyValueLimits, ValueIsTakenFromAtMost60000Characters) {
  const std::string longValue(70000, 'v');
  EXPECT_EQ(ParseKeyValue("k=" + longValue).value, std::string(60000, 'v'));
  // The blanks in front count toward the 60000 before they are removed.
  EXPECT_EQ(ParseKeyValue("k=" + std::string(10, ' ') + longValue).value,
            std::string(59990, 'v'));
  // A comment beyond the 60000 characters is never seen.
  EXPECT_EQ(ParseKeyValue("k=" + std::string(60000, 'v') + ";c").value,
            std::string(60000, 'v'));
}

}  // namespace
}  // namespace tesnik
