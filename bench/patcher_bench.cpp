#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "patch/patcher.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// A font sheet of 16 columns with varied sizes and baselines, as a user would cut it.
GlyphTable RealisticTable() {
  GlyphTable table;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    const int baseline = -13 + i % 17;
    table.Set(i, {(i % 16) * 16 / 255.0, (i / 16) * 36 / 255.0, static_cast<std::int16_t>(6 + i % 7),
                  static_cast<std::int16_t>(10 + i % 29 - baseline), static_cast<std::int16_t>(baseline)});
  }
  return table;
}

// A 720,000-byte stand-in for tomb4.exe in its own temporary folder.
struct TemporaryExecutable {
  TemporaryExecutable() {
    dir = fs::temp_directory_path() / "tesnik_patcher_bench";
    fs::create_directories(dir);
    std::vector<char> bytes(720000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(dir / "tomb4.exe", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TemporaryExecutable() { fs::remove_all(dir); }
  fs::path dir;
};

void PatchExecutable(benchmark::State& benchState, const std::string& resolution1,
                     const std::string& resolution2) {
  TemporaryExecutable exe;
  const GlyphTable table = RealisticTable();
  EditorState state;
  state.GameDirectory = exe.dir.string();
  state.Resolution1 = resolution1;
  state.Resolution2 = resolution2;
  state.AddPixelsLeft = "1";
  state.AddPixelsRight = "1";
  std::vector<EncodingMessage> messages;
  int calls = 0;
  for (auto _ : benchState) {
    calls = WritePatch(ExecutablePath(state), BuildPatch(table, state, messages));
  }
  if (!messages.empty()) benchState.SkipWithError("the patch showed a message");
  benchState.counters["write_calls"] = calls;
}

void BM_PatchLegacy(benchmark::State& state) { PatchExecutable(state, "240", "512"); }
void BM_PatchCustom(benchmark::State& state) { PatchExecutable(state, "600", "800"); }

void BM_BuildPatch(benchmark::State& benchState) {
  const GlyphTable table = RealisticTable();
  EditorState state;
  std::vector<EncodingMessage> messages;
  for (auto _ : benchState) benchmark::DoNotOptimize(BuildPatch(table, state, messages));
}

BENCHMARK(BM_PatchLegacy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatchCustom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildPatch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tesnik

BENCHMARK_MAIN();
