// Reading a 256 x 256 PNG font sheet as the command line's font-pc reads it (the file's bytes,
// the checks of its headers and structure, stb's decoding, the pixels as 0xAARRGGBB), against
// the bare read that any reader needs: the file's bytes and stb's decoding alone (the
// baseline). The checks alone are measured too.
#include <benchmark/benchmark.h>

#include <stb/stb_image.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/file_read.h"
#include "game/picture_file.h"
#include "picture/picture_check.h"
#include "picture/picture_codec.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxBytes = 256ull * 1024 * 1024;

// A sheet with some texture, so that the PNG is not all one run.
tesnik::Picture Sheet() {
  tesnik::Picture sheet{256, 256, std::vector<std::uint32_t>(256 * 256), false};
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const bool ink = x % 16 > 3 && y % 16 > 3 && (x * 7 + y * 13) % 5 != 0;
      sheet.pixels[static_cast<std::size_t>(y * 256 + x)] = ink ? 0xFFF0E0D0u - static_cast<std::uint32_t>(x) : 0xFF204060u;
    }
  }
  return sheet;
}

// A folder of the benchmark's own holding the sheet, removed after it.
struct SheetFile {
  SheetFile() : folder(fs::temp_directory_path() / "tesnik_picture_read_bench"), path(folder / "sheet.png") {
    fs::remove_all(folder);
    fs::create_directories(folder);
    tesnik::WritePngFile(path, Sheet());
  }
  ~SheetFile() { fs::remove_all(folder); }
  fs::path folder;
  fs::path path;
};

void BareStbRead(benchmark::State& state) {
  const SheetFile file;
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = tesnik::ReadWholeFile(file.path, kMaxBytes);
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    benchmark::DoNotOptimize(rgba);
    stbi_image_free(rgba);
  }
}
BENCHMARK(BareStbRead)->Unit(benchmark::kMicrosecond);

void CommandLineRead(benchmark::State& state) {
  const SheetFile file;
  for (auto _ : state) benchmark::DoNotOptimize(tesnik::ReadPictureFile(file.path));
}
BENCHMARK(CommandLineRead)->Unit(benchmark::kMicrosecond);

void ChecksAlone(benchmark::State& state) {
  const SheetFile file;
  const std::vector<std::uint8_t> bytes = tesnik::ReadWholeFile(file.path, kMaxBytes);
  for (auto _ : state) benchmark::DoNotOptimize(tesnik::CheckPictureBytes(bytes, false));
}
BENCHMARK(ChecksAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
