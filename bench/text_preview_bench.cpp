// The text preview on the game's model.
// First the drawing: after a store, the preview paints the whole 640 x 480 game screen (200
// glyphs, shaded, from the picture) against a bare QPainter drawing the same 200 rectangles
// from the same picture into a picture of the same size. The preview should stay within twice
// the bare drawing. Save image draws the screen picture as well.
// Then a store on the canvas as the main window runs it (the logic, the sync of every control,
// the paint), with the preview closed and open over 100, 1,000 and 10,000 characters, the
// stored glyph in the widest line only, first or in the middle of it: an open preview should cost at
// most twice a closed one.
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "ui/control_state.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/preview/game_preview_window.h"
#include "ui/preview/game_screen_view.h"
#include "bench/qt_benchmark_main.h"

namespace {

constexpr int kStoredIndex = 36;  // "E", changed by every store

QImage Picture() {
  QImage picture(512, 512, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
  }
  return picture;
}

// Every entry cut in a 16 x 16 unit cell of the canvas, standing near the writing line (the
// patch refuses a table whose baselines are all the same).
tesnik::GlyphTable CutTable() {
  tesnik::GlyphTable table;
  for (int index = 0; index < tesnik::GlyphTable::kCount; ++index) {
    const int cellX = (index % 16) * 16;
    const int cellY = (index / 16) * 16;
    table.Set(index, {cellX / 255.0, cellY / 255.0, static_cast<std::int16_t>(8 + index % 5), 13,
                       static_cast<std::int16_t>(-21 - index % 3)});
  }
  return table;
}

// Four lines of 50 characters, no blanks, so that every character is a drawn rectangle.
QString FourLines() {
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx");
  return QStringList{letters, letters, letters, letters}.join(QLatin1Char('\n'));
}

// About `characters` characters in lines of 60; "E" only in the first, widest line of 80,
// as its first character (every glyph of the line moves on a store) or its 41st (in sight on
// the 640 x 480 screen, which shows about 55 of them).
QString TextOf(int characters, bool storedInTheMiddle) {
  const QString letters = QStringLiteral("ABCDFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  const QString widest = letters + letters.left(19);
  QString text = storedInTheMiddle ? widest.left(40) + QLatin1Char('E') + widest.mid(40) : QLatin1Char('E') + widest;
  while (text.size() < characters) text += QLatin1Char('\n') + letters.left(std::min<int>(60, characters - text.size()));
  return text;
}

// A preview window of its own showing four lines of 50 glyphs.
struct FourLinePreview {
  explicit FourLinePreview(bool withPicture) {
    if (withPicture) window.SetPicture(Picture());
    window.SampleText()->setPlainText(FourLines());
  }
  QTemporaryDir folder;
  QSettings settings{folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat};
  tesnik::GlyphTable table = CutTable();
  tesnik::EditorState state;
  tesnik::GamePreviewWindow window{table, state, settings};
};

void BM_PreviewDrawsTheScreen(benchmark::State& run) {
  FourLinePreview preview(true);
  tesnik::GameScreenView* view = preview.window.Screen();
  QImage shown(view->size(), QImage::Format_RGB32);
  std::int16_t width = 8;
  for (auto _ : run) {
    width = static_cast<std::int16_t>(width == 8 ? 9 : 8);
    preview.table.At(kStoredIndex).width = width;
    preview.window.EntryChanged(kStoredIndex);
    view->render(&shown);  // the widget's paint of the whole screen
    benchmark::DoNotOptimize(shown.constBits());
  }
  std::size_t glyphs = 0;
  for (const auto& line : preview.window.Logic().LineGlyphs()) glyphs += line.size();
  run.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_PreviewDrawsTheScreen)->Unit(benchmark::kMicrosecond);

void BM_SaveImageDrawsTheScreen(benchmark::State& run) {
  FourLinePreview preview(true);
  for (auto _ : run) benchmark::DoNotOptimize(preview.window.Screen()->ScreenImage().constBits());
}
BENCHMARK(BM_SaveImageDrawsTheScreen)->Unit(benchmark::kMicrosecond);

// The baseline: the same destination rectangles filled from the same picture rectangles by
// one QPainter, no layout, no shading.
void BM_BarePainterSameRectangles(benchmark::State& run) {
  const FourLinePreview preview(false);
  const tesnik::GamePreviewWindow& window = preview.window;
  const QImage picture = Picture();
  const double toPixels = picture.width() / 256.0;
  struct Piece {
    QRect at;
    QRectF source;
  };
  std::vector<Piece> pieces;
  for (const auto& line : window.Logic().LineGlyphs()) {
    for (const tesnik::GamePlacedGlyph& glyph : line) {
      const auto& s = glyph.screen;
      const auto& t = glyph.texture;
      pieces.push_back({QRect(s.left, s.top, s.right - s.left, s.bottom - s.top),
                        QRectF(t.left * toPixels, t.top * toPixels, (t.right - t.left) * toPixels,
                               (t.bottom - t.top) * toPixels)});
    }
  }
  QImage screen(640, 480, QImage::Format_RGB32);
  for (auto _ : run) {
    QPainter painter(&screen);
    painter.fillRect(screen.rect(), QColor(72, 72, 72));
    for (const Piece& piece : pieces) painter.drawImage(piece.at, picture, piece.source);
    painter.end();
    benchmark::DoNotOptimize(screen.constBits());
  }
  run.counters["glyphs"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_BarePainterSameRectangles)->Unit(benchmark::kMicrosecond);

// A right press on the canvas stores the cut into "E", whose width alternates so that every
// store changes the table; the window then syncs and paints what changed, and the preview,
// when open (through View > Text preview), is told the entry changed by the edit document.
void BM_StoreOnCanvas(benchmark::State& run) {
  const int characters = static_cast<int>(run.range(0));  // 0: the preview is closed
  if (characters == 0 && run.range(1) != 0) {
    run.SkipWithError("the same as with the stored glyph first");
    return;
  }
  tesnik::testing::FakePlatform platform;
  tesnik::EditorState state;
  tesnik::GlyphTable table = CutTable();
  tesnik::MainWindowLogic logic(state, table, platform, Picture());
  QTemporaryDir folder;
  QSettings settings(folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat);
  tesnik::MainWindow window(logic, settings);
  window.Start();
  window.CharacterList()->setCurrentRow(kStoredIndex);
  if (characters > 0) {
    window.ShowTextPreview();  // told every change by the edit document from here on
    window.TextPreview()->SampleText()->setPlainText(TextOf(characters, run.range(1) != 0));
  }
  QApplication::processEvents();
  // Where the time goes, in microseconds a store: the store with the document's signals (and
  // the open preview's handling of them), the window's sync, the paint events.
  using Clock = std::chrono::steady_clock;
  Clock::duration storing{}, syncing{}, painting{};
  float width = 8;
  for (auto _ : run) {
    width = width == 8 ? 9 : 8;
    logic.Cut().rect.Width = width;
    const Clock::time_point start = Clock::now();
    logic.CanvasPressed(tesnik::kRightButton, 0, 0, 0);
    const Clock::time_point stored = Clock::now();
    window.SyncFromLogic();
    const Clock::time_point synced = Clock::now();
    QApplication::processEvents();
    storing += stored - start;
    syncing += synced - stored;
    painting += Clock::now() - synced;
  }
  const auto perStore = [&run](Clock::duration total) {
    return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(run.iterations());
  };
  run.counters["store_us"] = perStore(storing);
  run.counters["sync_us"] = perStore(syncing);
  run.counters["events_us"] = perStore(painting);
  run.counters["stored_width"] = table.At(kStoredIndex).width;
}
BENCHMARK(BM_StoreOnCanvas)
    ->ArgNames({"preview_characters", "stored_in_the_middle"})
    ->ArgsProduct({{0, 100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return tesnik::RunQtBenchmarks(argc, argv); }
