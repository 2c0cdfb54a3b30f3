// Main window: rectangles found from the ink of the reference picture (fit to ink, the
// proposals of auto-slicing) and the overlay of every stored cut.
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "slice/fit_to_ink.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

namespace {

constexpr std::int16_t kNoticeTicks = 30;

// The reference picture as the slicer reads it: 32-bit pixels, converted once per picture.
class InkPicture {
 public:
  explicit InkPicture(const QImage& picture)
      : argb_(picture.convertToFormat(QImage::Format_ARGB32)), hasAlpha_(picture.hasAlphaChannel()) {}
  PixelView View() const {
    return {argb_.width(), argb_.height(), reinterpret_cast<const std::uint32_t*>(argb_.constBits()),
            static_cast<int>(argb_.bytesPerLine() / 4), hasAlpha_};
  }

 private:
  QImage argb_;
  bool hasAlpha_;
};

}  // namespace

void MainWindowLogic::FitCutToInkClicked() {
  const RectControl& shown = Cut.rect;
  const int left = static_cast<int>(std::floor(shown.Left));
  const int top = static_cast<int>(std::floor(shown.Top));
  const UnitRect region{left, top, left + std::max(0, static_cast<int>(shown.Width)),
                        top + std::max(0, static_cast<int>(shown.Height))};
  std::optional<UnitRect> ink;
  if (!C.referencePicture.isNull()) {
    const InkPicture picture(C.referencePicture);
    ink = FitToInk(picture.View(), region, InkSettings{});
  }
  if (!ink) {
    ShowNotice(" No ink in the rectangle! ", kNoticeTicks);
    return;
  }
  // Stored as a right press would store it: the anchors are the rectangle's corner.
  Cut.rect = {static_cast<float>(ink->left), static_cast<float>(ink->top),
              static_cast<float>(ink->right - ink->left), static_cast<float>(ink->bottom - ink->top)};
  State.AnchorX = ink->left / 255.0;
  State.AnchorY = ink->top / 255.0;
  Cut.Store();
  RefreshSelection();
}

void MainWindowLogic::ApplySlices(const std::vector<Proposal>& proposals) {
  if (proposals.empty()) return;
  CommitFieldEdits();
  const EditSnapshot before = Snapshot();
  for (const Proposal& proposal : proposals) {
    const std::int16_t baseline = proposal.baseline.value_or(Table.At(proposal.index).baseline);
    Table.At(proposal.index) = proposal.rect.ToEntry(baseline);
  }
  RefreshSelection();
  RecordSnapshot(before, "auto-slice " + IntText(static_cast<std::int64_t>(proposals.size())) +
                             (proposals.size() == 1 ? " character" : " characters"));
}

bool MainWindowLogic::SelectCutAt(float x, float y) {
  // The smallest stored rectangle under the point wins, so a glyph inside another's box
  // can still be picked.
  int found = -1;
  double smallest = 0;
  for (int i = GlyphTable::kLowerBound; i <= GlyphTable::kUpperBound; ++i) {
    const GlyphEntry& entry = Table.At(i);
    if (entry.width <= 0 && entry.height <= 0) continue;
    const double left = std::round(entry.x * 255);
    const double top = std::round(entry.y * 255);
    if (x < left || y < top || x > left + entry.width + 1 || y > top + entry.height + 1) continue;
    const double area = static_cast<double>(entry.width) * entry.height;
    if (found < 0 || area < smallest) {
      found = i;
      smallest = area;
    }
  }
  if (found < 0) return false;
  SetListIndex(found);
  return true;
}

}  // namespace tesnik
