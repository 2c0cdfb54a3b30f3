#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game_executable.h"
#include "patch/executable_check.h"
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
    tesnik::testing::WriteGameExecutable(dir / "tomb4.exe");
  }
  ~TemporaryExecutable() { fs::remove_all(dir); }
  fs::path dir;
};

void PatchExecutable(benchmark::State& benchState, const std::string& resolution1,
                     const std::string& resolution2) {
  TemporaryExecutable exe;
  const GlyphTable table = RealisticTable();
  ParameterTexts state;
  state.Resolution1 = resolution1;
  state.Resolution2 = resolution2;
  state.AddPixelsLeft = "1";
  state.AddPixelsRight = "1";
  std::vector<EncodingMessage> messages;
  int calls = 0;
  for (auto _ : benchState) {
    calls = WritePatch(exe.dir / "tomb4.exe", BuildPatch(table, state, messages));
  }
  if (!messages.empty()) benchState.SkipWithError("the patch showed a message");
  benchState.counters["write_calls"] = calls;
}

// The runs of a realistic patch, computed once for the bare programs.
std::vector<PatchRun> RealisticRuns() {
  ParameterTexts state;
  state.AddPixelsLeft = "1";
  state.AddPixelsRight = "1";
  std::vector<EncodingMessage> messages;
  return PatchRuns(BuildPatch(RealisticTable(), state, messages));
}

// What a bare program does: open the file, one seek and one write a run.
void WriteRunsBare(const fs::path& path, const std::vector<PatchRun>& runs) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  for (const PatchRun& run : runs) {
    file.seekp(run.offset);
    file.write(reinterpret_cast<const char*>(run.bytes.data()), static_cast<std::streamsize>(run.bytes.size()));
  }
}

// The bare program: the same runs, precomputed, written with one seek and one write each.
void BM_BarePositionedWrites(benchmark::State& benchState) {
  TemporaryExecutable exe;
  const std::vector<PatchRun> runs = RealisticRuns();
  const fs::path path = exe.dir / "tomb4.exe";
  for (auto _ : benchState) WriteRunsBare(path, runs);
}

// The bare program with a backup: copy the file, then the same positioned writes.
void BM_BareCopyAndPositionedWrites(benchmark::State& benchState) {
  TemporaryExecutable exe;
  const std::vector<PatchRun> runs = RealisticRuns();
  const fs::path path = exe.dir / "tomb4.exe";
  const fs::path backup = exe.dir / "tomb4.exe.bak";
  for (auto _ : benchState) {
    fs::remove(backup);
    fs::copy_file(path, backup);
    WriteRunsBare(path, runs);
  }
}

// The whole patch as the Patch button runs it after the confirmation: checks, build, backup
// (removed each time so that it is made each time), writes with the originals kept, verify.
void BM_WholePatchWithChecksBackupAndVerify(benchmark::State& benchState) {
  TemporaryExecutable exe;
  const GlyphTable table = RealisticTable();
  ParameterTexts state;
  state.AddPixelsLeft = "1";
  state.AddPixelsRight = "1";
  const fs::path path = exe.dir / "tomb4.exe";
  const fs::path backup = exe.dir / "tomb4.exe.bak";
  std::vector<EncodingMessage> messages;
  for (auto _ : benchState) {
    fs::remove(backup);
    if (CheckExecutable(path).verdict == ExecutableCheck::Verdict::Refused) benchState.SkipWithError("refused");
    WriteSafely(path, PatchRuns(BuildPatch(table, state, messages)), true);
  }
  if (!messages.empty()) benchState.SkipWithError("the patch showed a message");
}

void BM_PatchLegacy(benchmark::State& state) { PatchExecutable(state, "240", "512"); }
void BM_PatchCustom(benchmark::State& state) { PatchExecutable(state, "600", "800"); }

void BM_BuildPatch(benchmark::State& benchState) {
  const GlyphTable table = RealisticTable();
  ParameterTexts state;
  std::vector<EncodingMessage> messages;
  for (auto _ : benchState) benchmark::DoNotOptimize(BuildPatch(table, state, messages));
}

BENCHMARK(BM_BarePositionedWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatchLegacy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatchCustom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildPatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCopyAndPositionedWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholePatchWithChecksBackupAndVerify)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tesnik

BENCHMARK_MAIN();
