#include "slice/sheet_baselines.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

namespace tesnik {

namespace {
constexpr int kFirstMark = 58;
constexpr int kLastMark = 63;
constexpr int kLetterX = 87;  // the letter whose top is the x-height

bool IsMark(int index) {
  return index >= kFirstMark && index <= kLastMark;
}

// The alignment panel draws a glyph whose top unit row is T with baseline b with its top at
// pixel 2b + 52, two pixels per unit, and its baseline marker at pixel 38. The bottom edge of
// unit row W (unit coordinate W + 1) lands on the marker when 2b + 52 + 2(W + 1 - T) = 38, so
// ink standing on the sheet's line ends 7 units above the writing position.
constexpr int kPanelMarkerDrop = -7;

std::int16_t Clamped(long long b) {
  return static_cast<std::int16_t>(std::clamp<long long>(
      b, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The ink bottom most glyphs of a row share: the bottom of letters without descenders.
// A tie goes to the higher line, as descenders sit below it.
int WritingLine(const std::map<int, int>& bottoms) {
  int line = 0;
  int best = 0;
  for (const auto& [bottom, count] : bottoms) {
    if (count > best) {
      best = count;
      line = bottom;
    }
  }
  return line;
}
}  // namespace

std::int16_t BaselineOnLine(long long top, long long line, long long drop) {
  return Clamped(top - line + drop);
}

std::int16_t MarkBaseline(long long markOnLine, long long letterOnLine) {
  return Clamped(markOnLine - letterOnLine);
}

bool SetMarksOverLetterX(std::vector<Proposal>& proposals) {
  const auto letterX = std::find_if(proposals.begin(), proposals.end(), [](const Proposal& p) {
    return p.index == kLetterX && p.baseline.has_value();
  });
  const std::optional<std::int16_t> xOnLine =
      letterX != proposals.end() ? letterX->baseline : std::nullopt;
  bool placed = true;
  for (Proposal& proposal : proposals) {
    if (!IsMark(proposal.index) || !proposal.baseline) continue;
    if (xOnLine) {
      proposal.baseline = MarkBaseline(*proposal.baseline, *xOnLine);
    } else {
      placed = false;
    }
  }
  return placed;
}

void ProposeSheetBaselines(std::vector<Proposal>& proposals, const std::vector<int>& rowOf,
                           const BaselineSettings& settings) {
  if (!settings.fromSheet) {
    for (Proposal& p : proposals) p.baseline.reset();
    return;
  }
  std::map<int, std::map<int, int>> bottomsOfRow;
  for (std::size_t i = 0; i < proposals.size() && i < rowOf.size(); ++i) {
    ++bottomsOfRow[rowOf[i]][proposals[i].rect.bottom];
  }
  for (std::size_t i = 0; i < proposals.size(); ++i) {
    if (i >= rowOf.size()) {
      proposals[i].baseline.reset();
      continue;
    }
    const long long line = WritingLine(bottomsOfRow[rowOf[i]]) + 1LL;
    proposals[i].baseline = BaselineOnLine(proposals[i].rect.top, line,
                                           kPanelMarkerDrop + static_cast<long long>(settings.offset));
  }
}

}  // namespace tesnik
