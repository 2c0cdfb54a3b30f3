#include "slice/ink_components.h"

#include <cstdint>
#include <numeric>

namespace tesnik {

namespace {
// Labels are given to runs of ink along a row rather than to pixels: one pass over the
// pixels, and the bookkeeping grows with the number of runs only.
struct Run {
  int first;
  int last;
  int label;
};

class Labels {
 public:
  int Add(const PixelBox& box) {
    parent_.push_back(static_cast<int>(parent_.size()));
    boxes_.push_back(box);
    return parent_.back();
  }
  int Find(int label) {
    while (parent_[label] != label) {
      parent_[label] = parent_[parent_[label]];
      label = parent_[label];
    }
    return label;
  }
  int Unite(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return a;
    if (b < a) std::swap(a, b);
    parent_[b] = a;
    boxes_[a].Include(boxes_[b]);
    return a;
  }
  void Grow(int label, const PixelBox& box) { boxes_[Find(label)].Include(box); }
  std::vector<PixelBox> Roots() {
    std::vector<PixelBox> roots;
    for (int i = 0; i < static_cast<int>(parent_.size()); ++i) {
      if (parent_[i] == i) roots.push_back(boxes_[i]);
    }
    return roots;
  }

 private:
  std::vector<int> parent_;
  std::vector<PixelBox> boxes_;
};
}  // namespace

std::vector<PixelBox> FindInkComponents(const PixelView& view, const InkSettings& settings) {
  if (view.Empty()) return {};
  const InkTest isInk(view, settings,
                      BackgroundColour(view, {0, 0, view.width - 1, view.height - 1}));
  Labels labels;
  std::vector<Run> above;
  std::vector<Run> current;
  for (int y = 0; y < view.height; ++y) {
    const std::uint32_t* row = view.Row(y);
    current.clear();
    std::size_t candidate = 0;  // first run above that may still touch a run of this row
    for (int x = 0; x < view.width;) {
      if (!isInk(row[x])) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < view.width && isInk(row[x])) ++x;
      const int last = x - 1;
      const PixelBox box{first, y, last, y};
      int label = -1;
      // 8-connectivity: a run above touches when it reaches one column past either end.
      while (candidate < above.size() && above[candidate].last < first - 1) ++candidate;
      for (std::size_t i = candidate; i < above.size() && above[i].first <= last + 1; ++i) {
        label = label < 0 ? labels.Find(above[i].label) : labels.Unite(label, above[i].label);
      }
      if (label < 0) {
        label = labels.Add(box);
      } else {
        labels.Grow(label, box);
      }
      current.push_back({first, last, label});
    }
    std::swap(above, current);
  }
  return labels.Roots();
}

}  // namespace tesnik
