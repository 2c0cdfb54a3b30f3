/*
 * Checks that AppendUtf8 writes one to four bytes for code points at each length's lower and upper
 * edge, up to U+10FFFF.
 */
#include "core/utf8_text.h"

#include <gtest/gtest.h>

namespace tesnik {
namespace {

TEST(Utf8Text, EncodesEachLengthAtItsEdges) {
  const struct {
    char32_t c;
    const char* bytes;
  } cases[] = {
      {U'A', "A"},           {0x7F, "\x7F"},              {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},    {0x7FF, "\xDF\xBF"},         {0x800, "\xE0\xA0\x80"},
      {0x1FBF, "\xE1\xBE\xBF"}, {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    // The leading x shows the bytes are appended, not written over.
    std::string out = "x";
    AppendUtf8(out, c.c);
    EXPECT_EQ(out, std::string("x") + c.bytes) << std::hex << static_cast<unsigned>(c.c);
  }
}

}  // namespace
}  // namespace tesnik
