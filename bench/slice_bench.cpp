// Auto-slicing a large reference sheet against one bare pass that only counts its ink pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/glyph_table.h"
#include "slice/detect_slicer.h"
#include "slice/grid_slicer.h"
#include "slice/ink.h"

namespace tesnik {
namespace {

constexpr std::size_t kEntries = GlyphTable::kCount;

constexpr int kSize = 4096;
constexpr int kCell = kSize / 16;

void Fill(std::vector<std::uint32_t>& pixels, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) pixels[static_cast<std::size_t>(y) * kSize + x] = 0xFF000000u;
  }
}

// A glyph per entry, one per 256-pixel cell: blocks, rings and dotted stems of varying sizes, so the
// pass meets solid runs, holes and glyphs of two parts.
const std::vector<std::uint32_t>& Sheet() {
  static const std::vector<std::uint32_t> pixels = [] {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(kSize) * kSize, 0xFFFFFFFFu);
    for (int i = 0; i < GlyphTable::kCount; ++i) {
      const int x0 = kCell * (i % 16) + 40;
      const int y0 = kCell * (i / 16) + 40;
      const int w = 60 + (i * 37) % 120;
      const int h = 100 + (i * 53) % 100;
      switch (i % 3) {
        case 0:  // a block
          Fill(p, x0, y0, x0 + w, y0 + h);
          break;
        case 1:  // a ring
          Fill(p, x0, y0, x0 + w, y0 + h);
          for (int y = y0 + 24; y <= y0 + h - 24; ++y) {
            for (int x = x0 + 24; x <= x0 + w - 24; ++x) p[static_cast<std::size_t>(y) * kSize + x] = 0xFFFFFFFFu;
          }
          break;
        default:  // a stem with a dot above
          Fill(p, x0, y0 + 50, x0 + 30, y0 + h);
          Fill(p, x0, y0, x0 + 30, y0 + 30);
          break;
      }
    }
    return p;
  }();
  return pixels;
}

PixelView View() { return {kSize, kSize, Sheet().data(), kSize, false}; }

void BM_BareInkCount(benchmark::State& state) {
  const PixelView view = View();
  for (auto _ : state) {
    const InkTest isInk(view, {}, 0xFFFFFFFFu);
    std::int64_t count = 0;
    for (int y = 0; y < view.height; ++y) {
      const std::uint32_t* row = view.Row(y);
      for (int x = 0; x < view.width; ++x) count += isInk(row[x]) ? 1 : 0;
    }
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_BareInkCount)->Unit(benchmark::kMillisecond);

void BM_SliceDetect(benchmark::State& state) {
  const PixelView view = View();
  for (auto _ : state) {
    SliceResult result = SliceDetect(view, {}, {});
    if (result.proposals.size() != kEntries) state.SkipWithError("detect did not find every glyph");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_SliceDetect)->Unit(benchmark::kMillisecond);

void BM_SliceGrid(benchmark::State& state) {
  const PixelView view = View();
  for (auto _ : state) {
    SliceResult result = SliceGrid(view, {}, {});
    if (result.proposals.size() != kEntries) state.SkipWithError("grid did not find every glyph");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_SliceGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesnik

BENCHMARK_MAIN();
