// Start-up of Tesnik against a bare Qt window with the same widgets: the time from the start
// of a process to its first shown main window, and the peak memory of that session, as
// ratios. Each session is a fresh process (this program run again with a child flag), so
// loading, plugin and font set-up count as they do for a user.
//
// The sessions use the platform that QT_QPA_PLATFORM names; with neither it nor DISPLAY set
// they run offscreen. For a real X server: start Xvfb and set DISPLAY first.
#include <QDir>
#include <QSettings>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/editor_state.h"
#include "core/glyph_catalogue.h"
#include "core/glyph_table.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/main_window.h"
#include "ui/qt_platform.h"
#include "ui/resources.h"

namespace tesnik {
namespace {

constexpr std::string_view kChildFlag = "--startup-session";

// The main window's widgets in plain Qt: same kinds, counts and sizes (the menu bar and its
// menus included), without custom painting, cursors or logic. The magnifier is a hidden tool
// window, as in Tesnik.
class BareWindow : public QWidget {
 public:
  BareWindow() {
    // The menu bar: the editor's four menus with as many items and submenus.
    auto* bar = new QMenuBar(this);
    const struct { const char* title; int items; int submenuItems; } menus[] = {
        {"&File", 11, 0}, {"&Edit", 5, 10}, {"&View", 4, 3}, {"&Help", 2, 0}};
    for (const auto& m : menus) {
      QMenu* menu = bar->addMenu(QString::fromLatin1(m.title));
      for (int i = 0; i < m.items; ++i) menu->addAction(QStringLiteral("Item %1").arg(i));
      QMenu* submenu = menu->addMenu(QStringLiteral("Submenu"));
      for (int i = 0; i < m.submenuItems; ++i) submenu->addAction(QStringLiteral("Item %1").arg(i));
    }
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, 711, barHeight);
    setFixedSize(711, barHeight + 591 + 22);  // the menu bar, the laid-out area, the status line
    for (int i = 0; i < 16; ++i) new QLabel(QStringLiteral("Label %1").arg(i), this);
    auto* toggle = new QPushButton(this);
    toggle->setCheckable(true);
    auto* canvas = new QFrame(this);
    canvas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    canvas->setGeometry(8, 39, 516, 516);
    QImage sheet(256, 256, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    auto* picture = new QLabel(canvas);
    picture->setPixmap(QPixmap::fromImage(sheet.scaled(512, 512)));
    picture->setGeometry(2, 2, 512, 512);
    auto* list = new QListWidget(this);
    list->setGeometry(536, 16, 161, 281);
    for (int i = 0; i < GlyphCatalogue::kCount; ++i) {
      list->addItem(QString::fromStdString(GlyphCatalogue::Caption(i)));
    }
    list->setCurrentRow(0);
    new QWidget(this);  // the alignment panel
    for (int i = 0; i < 7; ++i) new QLineEdit(QStringLiteral("0"), this);
    for (int i = 0; i < 8; ++i) new QPushButton(QStringLiteral("Command%1").arg(i + 1), this);
    (new QLabel(this))->setGeometry(0, 591, 711, 22);  // the status line
    magnifier_.setWindowFlags(Qt::Tool);
    magnifier_.setFixedSize(260, 281);
    auto* view = new QFrame(&magnifier_);
    view->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    view->setGeometry(0, 0, 260, 260);
    for (int i = 0; i < 4; ++i) new QPushButton(&magnifier_);
  }

 private:
  QWidget magnifier_;
};

// Waits for the window to be exposed, then lets its first paint through.
void WaitUntilShown(QWidget& window) {
  while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
}

// One session in this (fresh) process: show the window, report on the pipe, end.
int RunSession(std::string_view variant, int reportFd) {
  int argc = 1;
  char name[] = "startup_bench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  if (variant == "bare") {
    BareWindow window;
    window.show();
    WaitUntilShown(window);
  } else {
    EditorState state;
    GlyphTable table;
    QtPlatform platform;
    MainWindowLogic mainLogic(state, table, platform, BuiltInFontSheet());
    QSettings settings(QDir::temp().filePath(QStringLiteral("tesnik_startup_bench.ini")), QSettings::IniFormat);
    mainLogic.AttachSettings(settings);  // read once, as the editor's start does
    MainWindow window(mainLogic, settings);
    window.Start();
    WaitUntilShown(window);
  }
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
