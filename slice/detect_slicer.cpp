#include "slice/detect_slicer.h"

#include <algorithm>
#include <string>

#include "core/glyph_catalogue.h"
#include "slice/ink_components.h"

namespace tesnik {

namespace {
std::string Quoted(int index) { return "'" + CharacterName(index) + "'"; }

std::string Glyphs(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " glyph" : " glyphs");
}

// Text rows: regions whose vertical extents overlap, directly or through others, form a band.
std::vector<std::vector<PixelBox>> Bands(std::vector<PixelBox> regions) {
  std::sort(regions.begin(), regions.end(), [](const PixelBox& a, const PixelBox& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  std::vector<std::vector<PixelBox>> bands;
  int bandBottom = 0;
  for (const PixelBox& region : regions) {
    if (bands.empty() || region.top > bandBottom) {
      bands.emplace_back();
      bandBottom = region.bottom;
    }
    bands.back().push_back(region);
    bandBottom = std::max(bandBottom, region.bottom);
  }
  return bands;
}

// Within a row, parts of one glyph are joined in two steps.
// 1. Parts whose columns overlap are one glyph: the dot over i and j, the two dots of : and ;,
//    the pieces of %, accents over their letters.
// 2. Parts side by side without overlap (the two strokes of ", the two dots of a diaeresis,
//    the letter and digit of R1) sit much closer to each other than glyphs do: neighbours
//    whose gap is under half the row's median gap, and under a quarter of the row's height,
//    are joined. The median over all the row's gaps is the usual spacing between glyphs as
//    long as most glyphs are in one piece; the height bound keeps glyphs of a sparse row
//    (a few glyphs spread far apart, where the median is one of the wide gaps) apart. A row
//    of two pieces has one gap, which never counts as small against itself.
std::vector<PixelBox> JoinParts(std::vector<PixelBox> parts) {
  int top = parts.front().top;
  int bottom = parts.front().bottom;
  for (const PixelBox& part : parts) {
    top = std::min(top, part.top);
    bottom = std::max(bottom, part.bottom);
  }
  const int rowHeight = bottom - top + 1;
  std::sort(parts.begin(), parts.end(),
            [](const PixelBox& a, const PixelBox& b) { return a.left < b.left; });
  std::vector<PixelBox> glyphs;
  for (const PixelBox& part : parts) {
    if (!glyphs.empty() && part.left <= glyphs.back().right) {
      glyphs.back().Include(part);
    } else {
      glyphs.push_back(part);
    }
  }
  if (glyphs.size() < 3) return glyphs;
  std::vector<int> gaps;
  for (std::size_t i = 1; i < glyphs.size(); ++i) {
    gaps.push_back(glyphs[i].left - glyphs[i - 1].right - 1);
  }
  std::vector<int> sorted = gaps;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const int usualGap = sorted[sorted.size() / 2];
  std::vector<PixelBox> joined{glyphs.front()};
  for (std::size_t i = 1; i < glyphs.size(); ++i) {
    if (2 * gaps[i - 1] < usualGap && 4 * gaps[i - 1] < rowHeight) {
      joined.back().Include(glyphs[i]);
    } else {
      joined.push_back(glyphs[i]);
    }
  }
  return joined;
}

// The most common row length, the longer of two as common.
std::size_t UsualLength(const std::vector<std::vector<PixelBox>>& rows) {
  std::size_t usual = 0;
  std::size_t usualCount = 0;
  for (const auto& row : rows) {
    const auto n = static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [&](const auto& other) { return other.size() == row.size(); }));
    if (n > usualCount || (n == usualCount && row.size() > usual)) {
      usual = row.size();
      usualCount = n;
    }
  }
  return usual;
}

// "Row 1: '!' to '0'", one line per row the proposals come from.
std::vector<std::string> RowAssignment(const std::vector<Proposal>& proposals, const std::vector<int>& rowOf) {
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < proposals.size(); ++p) {
    if (p > 0 && rowOf[p] == rowOf[p - 1]) continue;
    std::size_t last = p;
    while (last + 1 < proposals.size() && rowOf[last + 1] == rowOf[p]) ++last;
    lines.push_back("Row " + std::to_string(rowOf[p] + 1) + ": " + Quoted(proposals[p].index) +
                    (last == p ? "" : " to " + Quoted(proposals[last].index)));
  }
  return lines;
}
}  // namespace

std::vector<std::vector<PixelBox>> FindGlyphRows(const PixelView& view, const InkSettings& ink) {
  std::vector<std::vector<PixelBox>> rows;
  for (std::vector<PixelBox>& band : Bands(FindInkComponents(view, ink))) {
    rows.push_back(JoinParts(std::move(band)));
  }
  return rows;
}

SliceResult SliceDetect(const PixelView& view, const DetectSettings& detect,
                        const InkSettings& ink) {
  SliceResult result;
  if (view.Empty()) {
    result.problems.push_back("There is no picture to slice.");
    return result;
  }
  if (detect.first < 0 || detect.first >= GlyphTable::kCount) {
    result.problems.push_back("The first character must be one of the " + std::to_string(GlyphTable::kCount) + " in the list.");
    return result;
  }
  const std::vector<std::vector<PixelBox>> rows = FindGlyphRows(view, ink);
  const std::size_t expected = static_cast<std::size_t>(GlyphTable::kCount - detect.first);
  std::size_t found = 0;
  for (const auto& row : rows) found += row.size();
  if (found == 0) {
    result.problems.push_back("No ink was found in the picture.");
    return result;
  }

  std::vector<int> rowOf;
  std::size_t next = 0;
  std::size_t firstUnusedRow = 0;  // the row of the first glyph left without a character
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const PixelBox& glyph : rows[r]) {
      if (next == expected) {
        if (firstUnusedRow == 0) firstUnusedRow = r + 1;
        break;
      }
      result.proposals.push_back({detect.first + static_cast<int>(next),
                                  UnitsOfBox(glyph, view.width, view.height), std::nullopt});
      rowOf.push_back(static_cast<int>(r));
      ++next;
    }
  }
  ProposeSheetBaselines(result.proposals, rowOf, detect.baselines);
  result.assignment = RowAssignment(result.proposals, rowOf);

  // Rows that differ from the most common row length are where glyphs were split or joined:
  // a longer row always (a split that a merge elsewhere made up for still moves every
  // character between them), a shorter one when the count is off (but the last row may hold
  // the tail of the list).
  const std::size_t usual = UsualLength(rows);
  std::vector<bool> suspectRow(rows.size(), false);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    suspectRow[r] = rows[r].size() > usual || (found != expected && rows[r].size() < usual && r + 1 < rows.size());
  }
  for (std::size_t p = 0; p < result.proposals.size(); ++p) {
    if (suspectRow[static_cast<std::size_t>(rowOf[p])]) result.suspect.push_back(p);
  }

  if (found != expected) {
    result.problems.push_back("Found " + Glyphs(found) + " in " + std::to_string(rows.size()) +
                              (rows.size() == 1 ? " row" : " rows") + "; " +
                              std::to_string(expected) + " characters were expected from " +
                              Quoted(detect.first) + " on.");
    if (found > expected) {
      const std::size_t extra = found - expected;
      result.problems.push_back(
          extra == 1 ? "The last glyph (row " + std::to_string(firstUnusedRow) +
                           ") got no character."
                     : "The last " + Glyphs(extra) + ", from row " +
                           std::to_string(firstUnusedRow) + " on, got no character.");
    } else {
      const int firstLeft = detect.first + static_cast<int>(found);
      result.problems.push_back(Quoted(firstLeft) + " to " + Quoted(GlyphTable::kCount - 1) +
                                " got no glyph.");
    }
  }
  // A noisy picture can make hundreds of rows; a few name the trouble well enough.
  constexpr int kRowsNamed = 10;
  int named = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (suspectRow[r] && named++ < kRowsNamed) {
      result.problems.push_back("Row " + std::to_string(r + 1) + " has " + Glyphs(rows[r].size()) +
                                "; most rows have " + std::to_string(usual) + ".");
    }
  }
  if (!result.suspect.empty()) {
    result.problems.push_back("A glyph split in two or two glyphs taken as one move every later character to its "
                              "neighbour's glyph: check the boxes marked red before Apply.");
  }
  return result;
}

}  // namespace tesnik
