#include "core/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace tesnik {
namespace {

TEST(AsciiCase, OnlyTheAsciiCapitalsChange) {
  const struct {
    std::string text, lower;
  } cases[] = {
      {"TOMB4.EXE", "tomb4.exe"},
      {"Font.PC", "font.pc"},
      {"@[`{", "@[`{"},                             // the neighbours of A-Z and a-z
      {"\xC3\x89T\xC3\x89.TPS", "\xC3\x89t\xC3\x89.tps"},  // UTF-8's bytes as they are: É stays
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AsciiLower(c.text), c.lower) << c.text;
  EXPECT_EQ(AsciiLower(U'Q'), U'q');
  EXPECT_EQ(AsciiLower(U'\u00C9'), U'\u00C9');
  static_assert(AsciiLower('Z') == 'z' && AsciiLower('\xC9') == '\xC9');
}

}  // namespace
}  // namespace tesnik
