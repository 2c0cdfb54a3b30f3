// Exporting a 256 x 256 picture as font.pc (transparency, the bytes, a temporary file renamed
// over the target, the bytes read back), against bare loops that convert the same pixels and
// write them: to a new file renamed over the target, as any safe writer must (the baseline),
// and, for comparison, into the file in place.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/font_page.h"
#include "game/font_page_export.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kGround = 0xFF204060u;

// An opaque sheet: ground with a grid of ink squares.
tesnik::Picture Sheet() {
  tesnik::Picture sheet{256, 256, std::vector<std::uint32_t>(256 * 256, kGround), false};
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      if (x % 16 > 3 && y % 16 > 3) sheet.pixels[static_cast<std::size_t>(y * 256 + x)] = 0xFFF0E0D0u;
    }
  }
  return sheet;
}

// A folder of the benchmark's own, removed after it.
struct Folder {
  Folder() : path(fs::temp_directory_path() / "tesnik_font_page_bench") {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

void Export(benchmark::State& state) {
  const Folder folder;
  const fs::path target = folder.path / "font.pc";
  const tesnik::Picture sheet = Sheet();
  for (auto _ : state) {
    const tesnik::Picture page = tesnik::FontPageFromPicture(sheet, tesnik::FontPageChoices{}, kGround);
    benchmark::DoNotOptimize(tesnik::WriteFontPageFile(target, page));
  }
}
BENCHMARK(Export)->Unit(benchmark::kMicrosecond);

void Convert(const tesnik::Picture& sheet, std::vector<std::uint8_t>& bytes) {
  std::uint8_t* out = bytes.data();
  for (const std::uint32_t pixel : sheet.pixels) {
    const std::uint32_t keyed = (pixel & 0x00FFFFFFu) == (kGround & 0x00FFFFFFu) ? pixel & 0x00FFFFFFu : pixel;
    out[0] = static_cast<std::uint8_t>(keyed);
    out[1] = static_cast<std::uint8_t>(keyed >> 8);
    out[2] = static_cast<std::uint8_t>(keyed >> 16);
    out[3] = static_cast<std::uint8_t>(keyed >> 24);
    out += 4;
  }
}

// The baseline: a new file each time, renamed over the target, as the export writes.
void BareConvertAndWriteNewFile(benchmark::State& state) {
  const Folder folder;
  const std::string target = (folder.path / "font.pc").string();
  const std::string temporary = (folder.path / "font.pc.tmp").string();
  const tesnik::Picture sheet = Sheet();
  std::vector<std::uint8_t> bytes(tesnik::kFontPageBytes);
  for (auto _ : state) {
    Convert(sheet, bytes);
    std::FILE* file = std::fopen(temporary.c_str(), "wbx");
    benchmark::DoNotOptimize(std::fwrite(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    std::rename(temporary.c_str(), target.c_str());
  }
}
BENCHMARK(BareConvertAndWriteNewFile)->Unit(benchmark::kMicrosecond);

// For comparison: the same bytes over the old ones in place, which no safe writer may do.
void BareConvertAndWriteInPlace(benchmark::State& state) {
  const Folder folder;
  const std::string target = (folder.path / "font.pc").string();
  const tesnik::Picture sheet = Sheet();
  std::vector<std::uint8_t> bytes(tesnik::kFontPageBytes);
  for (auto _ : state) {
    Convert(sheet, bytes);
    std::FILE* file = std::fopen(target.c_str(), "wb");
    benchmark::DoNotOptimize(std::fwrite(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
}
BENCHMARK(BareConvertAndWriteInPlace)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
