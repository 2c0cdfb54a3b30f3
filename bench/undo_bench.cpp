// The undo stack's cost: 10,000 nudges, then 10,000 undos and 10,000 redos, and the undo of a
// preset load, each against a plain store of the same values into the glyph table. Nudges of
// one character merge into one step; alternating characters make every nudge its own step.
// The stack's memory is counted by a counting operator new: the bytes the pushes allocate
// and keep.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoCommand>
#include <QUndoStack>
#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "ui/main/main_window_logic.h"
#include "bench/qt_benchmark_main.h"
#include "ui/main/nudge.h"

namespace {

std::atomic<long long> liveBytes{0};

}  // namespace

// Every allocation carries its size in front, so that the live byte count can follow frees.
void* operator new(std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (block == nullptr) throw std::bad_alloc();
  *block = size;
  liveBytes += static_cast<long long>(size);
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
  liveBytes -= static_cast<long long>(*block);
  std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace {

using tesnik::GlyphEntry;
using tesnik::MainWindowLogic;
using tesnik::NudgeKind;

constexpr int kSteps = 10000;
constexpr int kFirst = 32;   // 'A'
constexpr int kSecond = 33;  // 'B'

struct Session {
  tesnik::testing::FakePlatform platform;
  MainWindowLogic mainLogic{platform, Sheet()};
  Session() {
    mainLogic.Load();
    Reset();
  }
  // A clean stack over the same two entries as at the start.
  void Reset() {
    mainLogic.Document().History().clear();
    mainLogic.Document().ApplyEntry(kFirst, GlyphEntry{10 / 255.0, 10 / 255.0, 20, 20, 0});
    mainLogic.Document().ApplyEntry(kSecond, GlyphEntry{10 / 255.0, 10 / 255.0, 20, 20, 0});
  }
  static QImage Sheet() {
    QImage sheet(256, 256, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    return sheet;
  }
};

// Baseline nudges go two thousand up, one thousand down, within the limits so none stops at
// one, and end away from where they began so that merged nudges leave their step.
int Delta(int i) { return (i / 1000) % 3 == 2 ? -1 : 1; }
int CharacterOf(int i, bool alternate) { return alternate && i % 2 == 1 ? kSecond : kFirst; }

void PerStep(benchmark::State& run, int steps) {
  run.counters["per_step_ns"] = benchmark::Counter(
      static_cast<double>(steps) * static_cast<double>(run.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The bare store: the same baselines written into the table, without a window or a stack.
void BM_PlainStore(benchmark::State& run) {
  const bool alternate = run.range(0) != 0;
  tesnik::GlyphTable table;
  for (auto _ : run) {
    for (int i = 0; i < kSteps; ++i) {
      GlyphEntry& entry = table.At(CharacterOf(i, alternate));
      entry.baseline = static_cast<std::int16_t>(entry.baseline + Delta(i));
      benchmark::DoNotOptimize(entry);
    }
  }
  PerStep(run, kSteps);
}
BENCHMARK(BM_PlainStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 10,000 nudges through the logic, each stored, redisplayed and recorded.
void BM_Nudges(benchmark::State& run) {
  const bool alternate = run.range(0) != 0;
  Session session;
  double stackBytes = 0;
  for (auto _ : run) {
    run.PauseTiming();
    session.Reset();
    const long long before = liveBytes;
    run.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      session.mainLogic.SetListIndex(CharacterOf(i, alternate));
      NudgeSelected(session.mainLogic.Tools(), NudgeKind::Baseline, 0, Delta(i));
    }
    run.PauseTiming();
    stackBytes = static_cast<double>(liveBytes - before);
    run.ResumeTiming();
  }
  PerStep(run, kSteps);
  run.counters["steps"] = session.mainLogic.Document().History().count();
  run.counters["stack_bytes"] = stackBytes;
  run.counters["bytes_per_step"] = stackBytes / std::max(1, session.mainLogic.Document().History().count());
}
BENCHMARK(BM_Nudges)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same selections without the nudge: what the selection alone costs of BM_Nudges.
void BM_SelectionOnly(benchmark::State& run) {
  Session session;
  for (auto _ : run) {
    for (int i = 0; i < kSteps; ++i) session.mainLogic.SetListIndex(CharacterOf(i, true));
  }
  PerStep(run, kSteps);
}
BENCHMARK(BM_SelectionOnly)->Unit(benchmark::kMicrosecond);

// 10,000 undos, then 10,000 redos, of 10,000 single steps (alternating characters).
void BM_UndoRedo(benchmark::State& run) {
  Session session;
  for (int i = 0; i < kSteps; ++i) {
    session.mainLogic.SetListIndex(CharacterOf(i, true));
    NudgeSelected(session.mainLogic.Tools(), NudgeKind::Baseline, 0, Delta(i));
  }
  if (session.mainLogic.Document().History().count() != kSteps) {
    run.SkipWithError("the nudges did not make one step each");
    return;
  }
  for (auto _ : run) {
    for (int i = 0; i < kSteps; ++i) session.mainLogic.UndoClicked();
    for (int i = 0; i < kSteps; ++i) session.mainLogic.RedoClicked();
  }
  PerStep(run, 2 * kSteps);
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMicrosecond);

// The bare baseline of the stack: the same pushes, undos and redos on a QUndoStack whose
// commands swap one value, merging as the nudges of one character merge.
class SwapCommand : public QUndoCommand {
 public:
  SwapCommand(int& slot, int after, int id) : slot_(slot), before_(slot), after_(after), id_(id) {}
  void undo() override { slot_ = before_; }
  void redo() override { slot_ = after_; }
  int id() const override { return id_; }
  bool mergeWith(const QUndoCommand* other) override {
    after_ = static_cast<const SwapCommand*>(other)->after_;
    return true;
  }

 private:
  int& slot_;
  int before_;
  int after_;
  int id_;
};

void PushBare(QUndoStack& stack, std::array<int, 2>& values, int i, bool alternate) {
  const int slot = CharacterOf(i, alternate) - kFirst;
  // Alternating characters never merge: each push is its own step, as with the nudges.
  stack.push(new SwapCommand(values[slot], values[slot] + Delta(i), alternate ? -1 : 1));
}

void BM_BareStackPush(benchmark::State& run) {
  const bool alternate = run.range(0) != 0;
  QUndoStack stack;
  std::array<int, 2> values{};
  for (auto _ : run) {
    run.PauseTiming();
    stack.clear();
    run.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) PushBare(stack, values, i, alternate);
  }
  PerStep(run, kSteps);
}
BENCHMARK(BM_BareStackPush)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BareStackUndoRedo(benchmark::State& run) {
  QUndoStack stack;
  std::array<int, 2> values{};
  for (int i = 0; i < kSteps; ++i) PushBare(stack, values, i, true);
  for (auto _ : run) {
    for (int i = 0; i < kSteps; ++i) stack.undo();
    for (int i = 0; i < kSteps; ++i) stack.redo();
  }
  PerStep(run, 2 * kSteps);
}
BENCHMARK(BM_BareStackUndoRedo)->Unit(benchmark::kMicrosecond);

// The redisplay of the one entry that changed: what an undo, a redo or a nudge shows anew.
void BM_RedisplayEntry(benchmark::State& run) {
  Session session;
  session.mainLogic.SetListIndex(kFirst);
  for (auto _ : run) {
    for (int i = 0; i < kSteps; ++i) session.mainLogic.RefreshSelection();
  }
  PerStep(run, kSteps);
}
BENCHMARK(BM_RedisplayEntry)->Unit(benchmark::kMicrosecond);

// A preset load and its undo, against reading the same preset's table into a bare table.
std::string PresetText() {
  std::string text = "Resolution1=600\r\nResolution2=800\r\nSpacing=0.5\r\nRuler1=40\r\n";
  for (int i = 0; i < tesnik::GlyphTable::kCount; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%03d=%03d,%03d,%03d,%03d,%d\r\n", i, i, i / 2, 10, 12, i % 7);
    text += line;
  }
  return text;
}

struct PresetFile {
  QTemporaryDir folder;
  std::string path = folder.filePath(QStringLiteral("bench.tps")).toStdString();
  PresetFile() {
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::WriteOnly);
    const std::string text = PresetText();
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
};

void BM_PresetLoadAndUndo(benchmark::State& run) {
  PresetFile preset;
  Session session;
  double stackBytes = 0;
  for (auto _ : run) {
    run.PauseTiming();
    session.mainLogic.Document().History().clear();
    const long long before = liveBytes;
    run.ResumeTiming();
    session.mainLogic.LoadPresetFrom(preset.path);
    run.PauseTiming();
    stackBytes = static_cast<double>(liveBytes - before);
    run.ResumeTiming();
    session.mainLogic.UndoClicked();
  }
  run.counters["stack_bytes"] = stackBytes;
}
BENCHMARK(BM_PresetLoadAndUndo)->Unit(benchmark::kMicrosecond);

// The undo and redo of a preset load: the whole state put back from the step, each way.
void BM_PresetUndoRedo(benchmark::State& run) {
  PresetFile preset;
  Session session;
  session.mainLogic.LoadPresetFrom(preset.path);
  for (auto _ : run) {
    session.mainLogic.UndoClicked();
    session.mainLogic.RedoClicked();
  }
  PerStep(run, 2);
}
BENCHMARK(BM_PresetUndoRedo)->Unit(benchmark::kMicrosecond);

// The bare baseline of a preset undo: copying a whole table back into place.
void BM_PlainTableCopy(benchmark::State& run) {
  tesnik::GlyphTable saved;
  tesnik::GlyphTable table;
  for (int i = 0; i < tesnik::GlyphTable::kCount; ++i) saved.At(i).width = static_cast<std::int16_t>(i);
  for (auto _ : run) {
    table = saved;
    benchmark::DoNotOptimize(table);
    benchmark::ClobberMemory();
  }
  run.counters["table_bytes"] = sizeof(tesnik::GlyphTable);
}
BENCHMARK(BM_PlainTableCopy);

}  // namespace

int main(int argc, char** argv) { return tesnik::RunQtBenchmarks(argc, argv); }
