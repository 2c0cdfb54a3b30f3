// Start-up of Tesnik against a bare Qt window with the same widgets: the time from the start
// of a process to its first shown main window, and the peak memory of that session, as
// ratios. Each session is a fresh process (this program run again with a child flag), so
// loading, plugin and font set-up count as they do for a user.
//
// The sessions use the platform that QT_QPA_PLATFORM names; with neither it nor DISPLAY set
// they run offscreen. For a real X server: start Xvfb and set DISPLAY first.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/startup_session.h"

namespace tesnik {
namespace {

constexpr std::string_view kChildFlag = "--startup-session";

// One session in this (fresh) process: show the window, report on the pipe, end.
int RunSession(std::string_view variant, int reportFd) {
  int argc = 1;
  char name[] = "startup_bench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  ShowStartupWindow(variant);
  const char shown = 1;
  return write(reportFd, &shown, 1) == 1 ? 0 : 1;
}

struct Session {
  double seconds;   // process start to first shown window
  double peakMiB;   // peak resident memory of the whole session
};

Session Measure(const char* variant) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    const std::string fd = std::to_string(pipeFds[1]);
    execl("/proc/self/exe", "startup_bench", kChildFlag.data(), variant, fd.c_str(), nullptr);
    _exit(127);
  }
  close(pipeFds[1]);
  char shown = 0;
  const bool reported = read(pipeFds[0], &shown, 1) == 1;
  const auto end = std::chrono::steady_clock::now();
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(std::string("the ") + variant + " session failed");
  }
  return {std::chrono::duration<double>(end - begin).count(), usage.ru_maxrss / 1024.0};
}

void BM_StartupAgainstBareQt(benchmark::State& state) {
  Session tesnik{}, bare{};
  long count = 0;
  for (auto _ : state) {
    try {
      // Alternate the order, so neither variant always runs with warmer caches.
      const bool bareFirst = count % 2 == 0;
      const Session first = Measure(bareFirst ? "bare" : "tesnik");
      const Session second = Measure(bareFirst ? "tesnik" : "bare");
      const Session& t = bareFirst ? second : first;
      const Session& b = bareFirst ? first : second;
      state.SetIterationTime(t.seconds);
      tesnik.seconds += t.seconds;
      tesnik.peakMiB += t.peakMiB;
      bare.seconds += b.seconds;
      bare.peakMiB += b.peakMiB;
      ++count;
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
  if (count == 0) return;
  state.counters["tesnik_ms"] = 1000 * tesnik.seconds / count;
  state.counters["bare_ms"] = 1000 * bare.seconds / count;
  state.counters["time_ratio"] = tesnik.seconds / bare.seconds;
  state.counters["tesnik_MiB"] = tesnik.peakMiB / count;
  state.counters["bare_MiB"] = bare.peakMiB / count;
  state.counters["memory_ratio"] = tesnik.peakMiB / bare.peakMiB;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  state.SetLabel(platform != nullptr ? platform : "xcb");
}
BENCHMARK(BM_StartupAgainstBareQt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tesnik

int main(int argc, char** argv) {
  if (argc == 4 && argv[1] == tesnik::kChildFlag) {
    return tesnik::RunSession(argv[2], std::atoi(argv[3]));
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
