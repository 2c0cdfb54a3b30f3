// Feeds arbitrary bytes to the bitmap font reader as a .fnt file's contents; whatever it
// accepts must give a table whose rectangles lie on the canvas, one per entry, in entry order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "slice/bmfont_file.h"
#include "slice/bmfont_table.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  tesnik::BmFontFile font;
  try {
    font = tesnik::ParseBmFontFile(content);
  } catch (const tesnik::BmFontError&) {
    return 0;
  }
  // On the page the font gives, and on a page of another size, as a picture may be, stretched
  // over the canvas or at its top left, where a rectangle never reaches past the page.
  const int otherWidth = static_cast<int>(size % 1000) + 1;
  const int otherHeight = static_cast<int>(size % 777) + 1;
  const struct {
    tesnik::BmFontTable table;
    int rightEnd;
    int bottomEnd;
  } made[] = {
      {tesnik::MakeBmFontTable(font), tesnik::kCanvasUnits, tesnik::kCanvasUnits},
      {tesnik::MakeBmFontTable(font, otherWidth, otherHeight), tesnik::kCanvasUnits, tesnik::kCanvasUnits},
      {tesnik::MakeBmFontTable(font, otherWidth, otherHeight, tesnik::BmFontPlacement::TopLeft), otherWidth,
       otherHeight},
  };
  for (const auto& [table, rightEnd, bottomEnd] : made) {
    int previous = -1;
    for (const tesnik::Proposal& p : table.result.proposals) {
      Require(p.index > previous && p.index < 94);
      previous = p.index;
      Require(p.rect.left >= 0 && p.rect.top >= 0 && p.rect.left <= p.rect.right &&
              p.rect.top <= p.rect.bottom && p.rect.right < tesnik::kCanvasUnits &&
              p.rect.bottom < tesnik::kCanvasUnits && p.rect.right < rightEnd && p.rect.bottom < bottomEnd);
      Require(p.baseline.has_value());
    }
  }
  return 0;
}
