// The text preview after a store: 200 characters at 4x laid out again and drawn into a
// picture, against a bare QPainter drawing the same 200 source rectangles from the same
// picture. The preview should stay within twice the bare drawing.
// Then a store on the canvas as the main window runs it (the logic, then the sync of every
// control and the paint), with the preview closed and open: an open preview should cost the
// store little.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "ui/control_state.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/preview/text_layout.h"
#include "ui/preview/text_preview_window.h"
#include "ui/preview/text_rendering_view.h"
#include "bench/qt_benchmark_main.h"

namespace {

constexpr int kZoom = 4;
constexpr int kStoredIndex = 36;  // "E", changed before every refresh

QImage Picture() {
  QImage picture(512, 512, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
  }
  return picture;
}

// Every entry cut in a 16 x 16 unit cell of the canvas, standing on the writing line.
tesnik::GlyphTable CutTable() {
  tesnik::GlyphTable table;
  for (int index = 0; index < tesnik::GlyphTable::kCount; ++index) {
    const int cellX = (index % 16) * 16;
    const int cellY = (index / 16) * 16;
    table.Set(index, {cellX / 255.0, cellY / 255.0, static_cast<std::int16_t>(8 + index % 5), 13, -21});
  }
  return table;
}

// Four lines of 50 characters, no blanks, so that every character is a drawn rectangle.
QString SampleText() {
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
  return QStringList{letters, letters, letters, letters}.join(QLatin1Char('\n'));
}

void BM_PreviewRefreshAndRender(benchmark::State& run) {
  QTemporaryDir folder;
  QSettings settings(folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat);
  tesnik::GlyphTable table = CutTable();
  tesnik::EditorState state;
  tesnik::TextPreviewWindow window(table, state, settings);
  window.SetPicture(Picture());
  window.SampleText()->setPlainText(SampleText());
  window.ZoomChoice()->setCurrentIndex(kZoom - 1);
  std::int16_t width = 8;
  for (auto _ : run) {
    width = static_cast<std::int16_t>(width == 8 ? 9 : 8);
    table.At(kStoredIndex).width = width;
    window.Refresh();
    QImage image = window.Rendering()->Render();
    benchmark::DoNotOptimize(image.constBits());
  }
  run.counters["glyphs"] = static_cast<double>(window.Rendering()->Layout().glyphs.size());
}
BENCHMARK(BM_PreviewRefreshAndRender)->Unit(benchmark::kMicrosecond);

// The baseline: the same rectangles from the picture already scaled to the zoom, no layout.
void BM_BarePainterSameRectangles(benchmark::State& run) {
  const tesnik::GlyphTable table = CutTable();
  const std::u32string text = SampleText().toStdU32String();
  const tesnik::TextLayout layout = tesnik::LayOutText(text, table, {});
  const QPixmap picture = QPixmap::fromImage(Picture().scaled(256 * kZoom, 256 * kZoom));
  struct Piece {
    QPoint at;
    QRect source;
  };
  std::vector<Piece> pieces;
  for (const tesnik::PlacedGlyph& glyph : layout.glyphs) {
    const auto& s = glyph.source;
    const auto& d = glyph.destination;
    pieces.push_back({QPoint(qRound(d.left * kZoom), qRound(d.top * kZoom)),
                      QRect(qRound(s.left * kZoom), qRound(s.top * kZoom), qRound(s.width * kZoom),
                            qRound(s.height * kZoom))});
  }
  const QSize size(qCeil(layout.width * kZoom), qCeil(layout.height * kZoom));
  for (auto _ : run) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(72, 72, 72));
    for (const Piece& piece : pieces) painter.drawPixmap(piece.at, picture, piece.source);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  run.counters["glyphs"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_BarePainterSameRectangles)->Unit(benchmark::kMicrosecond);

// A right press on the canvas stores the cut into "E", whose width alternates so that every
// store changes the table; the window then syncs and paints what changed.
void StoreOnCanvas(benchmark::State& run, bool previewOpen) {
  tesnik::testing::FakePlatform platform;
  tesnik::EditorState state;
  tesnik::GlyphTable table = CutTable();
  tesnik::MainWindowLogic logic(state, table, platform, Picture());
  QTemporaryDir folder;
  QSettings settings(folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat);
  tesnik::MainWindow window(logic, settings);
  window.Start();
  window.CharacterList()->setCurrentRow(kStoredIndex);
  if (previewOpen) window.ShowTextPreview();  // the default text: four lines, 107 characters
  QApplication::processEvents();
  float width = 8;
  for (auto _ : run) {
    width = width == 8 ? 9 : 8;
    logic.Cut.rect.Width = width;
    logic.CanvasPressed(tesnik::kRightButton, 0, 0, 0);
    window.SyncFromLogic();
    QApplication::processEvents();
  }
  run.counters["stored_width"] = table.At(kStoredIndex).width;
}

void BM_StoreWithPreviewClosed(benchmark::State& run) { StoreOnCanvas(run, false); }
BENCHMARK(BM_StoreWithPreviewClosed)->Unit(benchmark::kMicrosecond);

void BM_StoreWithPreviewOpen(benchmark::State& run) { StoreOnCanvas(run, true); }
BENCHMARK(BM_StoreWithPreviewOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return tesnik::RunQtBenchmarks(argc, argv); }
