#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace tesnik {

// The main() of a benchmark of windows: one application object on the offscreen platform
// (unless the caller chose one), then the benchmarks, reported by `reporter` when given.
inline int RunQtBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (reporter != nullptr) {
    benchmark::RunSpecifiedBenchmarks(reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace tesnik
