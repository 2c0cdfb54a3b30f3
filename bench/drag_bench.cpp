// A replay of 10,000 drag moves over the canvas: through the logic alone, through the canvas
// widget with its painting on the offscreen platform over a large reference picture (with and
// without every cut drawn), and through a bare widget that repaints the same dirty rectangle
// with the same cross hatch and nothing else. The run ends with the widget drags' cost as a
// ratio to the bare widget's.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "ui/main/canvas_view.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/main_window.h"
#include "bench/qt_benchmark_main.h"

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
  tesnik::MainWindowLogic mainLogic{platform, LargePicture()};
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

// The drag's moves sent to the canvas, each painted before the next.
void DragAcross(tesnik::CanvasView* canvas, benchmark::State& run) {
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
}

void BM_DragThroughCanvasWidget(benchmark::State& run) {
  Session session;
  QSettings settings(QDir::temp().filePath(QStringLiteral("tesnik_drag_bench.ini")), QSettings::IniFormat);
  tesnik::MainWindow window(session.mainLogic, settings);
  window.show();
  tesnik::CanvasView* canvas = window.Canvas();
  QApplication::processEvents();
  DragAcross(canvas, run);
  run.counters["per_move_ns"] = benchmark::Counter(
      static_cast<double>(kMoves) * static_cast<double>(run.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragThroughCanvasWidget)->Unit(benchmark::kMillisecond);

// The same drag with View > All cuts on, over a table whose every character has a cut.
void BM_DragThroughCanvasWidgetAllCuts(benchmark::State& run) {
  Session session;
  for (int i = tesnik::GlyphTable::kLowerBound; i <= tesnik::GlyphTable::kUpperBound; ++i) {
    tesnik::GlyphEntry entry = session.mainLogic.Document().Entry(i);
    entry.x = ((i % 12) * 20 + 4) / 255.0;
    entry.y = ((i / 12) * 26 + 4) / 255.0;
    entry.width = 14;
    entry.height = 20;
    session.mainLogic.Document().ApplyEntry(i, entry);
  }
  QSettings settings(QDir::temp().filePath(QStringLiteral("tesnik_drag_bench.ini")), QSettings::IniFormat);
  tesnik::MainWindow window(session.mainLogic, settings);
  window.show();
  window.Actions().allCuts->trigger();
  tesnik::CanvasView* canvas = window.Canvas();
  QApplication::processEvents();
  DragAcross(canvas, run);
  run.counters["per_move_ns"] = benchmark::Counter(
      static_cast<double>(kMoves) * static_cast<double>(run.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragThroughCanvasWidgetAllCuts)->Unit(benchmark::kMillisecond);

// The baseline: a window of the canvas's size whose only work per move is to repaint the
// rectangle's old and new place, ground and cross-hatched rectangle, as the canvas draws it.
class BareCanvas : public QWidget {
 public:
  BareCanvas() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(tesnik::CanvasView::kInner + 2 * tesnik::CanvasView::kBorder,
           tesnik::CanvasView::kInner + 2 * tesnik::CanvasView::kBorder);
  }
  // The rectangle of a drag from (20, 30) to `units`, in pixels, as the cut shows it.
  void DragTo(const QPointF& units) {
    const int border = tesnik::CanvasView::kBorder;
    const QRect shape(border + 40, border + 60, static_cast<int>(std::lround(std::max(1.0, units.x() - 20) * 2)),
                      static_cast<int>(std::lround(std::max(1.0, units.y() - 30) * 2)));
    if (shape != shape_) update(shape.united(shape_));
    shape_ = shape;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    const QColor colour(255, 255, 192);
    painter.setPen(colour);
    painter.setBrush(QBrush(colour, Qt::DiagCrossPattern));
    painter.drawRect(shape_.adjusted(0, 0, -1, -1));
  }

 private:
  QRect shape_;
};

void BM_DragThroughBareWidget(benchmark::State& run) {
  BareCanvas bare;
  bare.show();
  QApplication::processEvents();
  for (auto _ : run) {
    for (int i = 0; i < kMoves; ++i) {
      bare.DragTo(MovePosition(i));
      QApplication::processEvents();
    }
  }
  run.counters["per_move_ns"] = benchmark::Counter(
      static_cast<double>(kMoves) * static_cast<double>(run.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragThroughBareWidget)->Unit(benchmark::kMillisecond);

// Prints the usual table, then each widget drag's cost per move as a ratio to the bare one.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const auto counter = r.counters.find("per_move_ns");
      if (counter != r.counters.end()) perMove_[r.benchmark_name()] = counter->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto bare = perMove_.find("BM_DragThroughBareWidget");
    if (bare == perMove_.end() || bare->second <= 0) return;
    for (const char* name : {"BM_DragThroughCanvasWidget", "BM_DragThroughCanvasWidgetAllCuts"}) {
      const auto widget = perMove_.find(name);
      if (widget == perMove_.end()) continue;
      std::printf("%s / BM_DragThroughBareWidget: %.2fx per move\n", name, widget->second / bare->second);
    }
  }

 private:
  std::map<std::string, double> perMove_;
};

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  return tesnik::RunQtBenchmarks(argc, argv, &reporter);
}
