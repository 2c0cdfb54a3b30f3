// A replay of 10,000 drag moves over the canvas: through the logic alone, and through the
// canvas widget with its painting on the offscreen platform, over a large reference picture.
#include <QDir>
#include <QSettings>
#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "ui/main/canvas_view.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/main_window.h"

namespace {

constexpr int kMoves = 10000;

QImage LargePicture() {
  QImage picture(2048, 2048, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
  }
  return picture;
}

// The pointer sweeps back and forth over the canvas with the left button held.
QPointF MovePosition(int i) {
  const int step = i % 400;
  const int leg = step < 200 ? step : 400 - step;
  return {20.0 + leg * 0.5, 30.0 + leg * 0.25};
}

struct Session {
  tesnik::testing::FakePlatform platform;
  tesnik::EditorState state;
  tesnik::GlyphTable table;
  tesnik::MainWindowLogic mainLogic{state, table, platform, LargePicture()};
  Session() { mainLogic.Load(); }
};

void BM_DragThroughLogic(benchmark::State& run) {
  Session session;
  for (auto _ : run) {
    session.mainLogic.CanvasPressed(1, 0, 20, 30);
    for (int i = 0; i < kMoves; ++i) {
      const QPointF p = MovePosition(i);
      session.mainLogic.CanvasMoved(1, 0, static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
  }
  run.counters["per_move_ns"] = benchmark::Counter(
      static_cast<double>(kMoves) * static_cast<double>(run.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragThroughLogic)->Unit(benchmark::kMillisecond);

void BM_DragThroughCanvasWidget(benchmark::State& run) {
  Session session;
  QSettings settings(QDir::temp().filePath(QStringLiteral("tesnik_drag_bench.ini")), QSettings::IniFormat);
  tesnik::MainWindow window(session.mainLogic, settings);
  window.show();
  tesnik::CanvasView* canvas = window.Canvas();
  QApplication::processEvents();
  for (auto _ : run) {
    for (int i = 0; i < kMoves; ++i) {
      const QPointF units = MovePosition(i);
      const QPointF local(tesnik::CanvasView::kBorder + units.x() * 2, tesnik::CanvasView::kBorder + units.y() * 2);
      QMouseEvent move(QEvent::MouseMove, local, canvas->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(canvas, &move);
      QApplication::processEvents();  // paints what the move changed
    }
  }
  run.counters["per_move_ns"] = benchmark::Counter(
      static_cast<double>(kMoves) * static_cast<double>(run.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragThroughCanvasWidget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
