// The text preview on the game's model.
// First the drawing: after a store, the preview paints the whole 640 x 480 game screen (200
// glyphs, shaded, from the picture) against a bare QPainter drawing the same 200 rectangles
// from the same picture into a picture of the same size. The preview should stay within twice
// the bare drawing. Save image draws the screen picture as well.
// Then a store on the canvas as the main window runs it (the logic, the sync of every control,
// the paint), with the preview closed and open over 100, 1,000 and 10,000 characters, the
// stored glyph in the widest line only (first or in the middle of it) or in every line, as a
// common letter stands: an open preview should cost at most twice a closed one plus the bare
// work the store leaves to it (BM_BareStoreInEveryLine: the lines holding the glyph laid out
// again by a plain loop, and the visible screen painted by a plain QPainter from glyph images
// scaled and shaded before the stores).
// Last, a store of "e" with View > Game strings open over 3,000 strings against the closed store
// plus the bare re-check of the strings that use "e".
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <tuple>
#include <string>
#include <string_view>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/game_font.h"
#include "game/game_line.h"
#include "game/game_string.h"
#include "game/game_text_layout.h"
#include "game/language_file.h"
#include "game/string_check.h"
#include "tests/ui/fake_platform.h"
#include "ui/control_state.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/preview/game_preview_window.h"
#include "ui/preview/game_screen_view.h"
#include "ui/strings/game_strings_window.h"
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

// Where the stored "E" stands in the text.
enum StoredIn { kFirstOfTheWidestLine, kMiddleOfTheWidestLine, kEveryLine };

// About `characters` characters in lines of 60 after a first, widest line of 80. "E" stands in
// the widest line only, as its first character (every glyph of the line moves on a store) or
// its 41st (in sight on the 640 x 480 screen, which shows about 55 of them), or as the 31st
// character of every line.
QString TextOf(int characters, StoredIn storedIn) {
  const QString letters = QStringLiteral("ABCDFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  const QString widest = letters + letters.left(19);
  const QString everyLine = letters.left(30) + QLatin1Char('E') + letters.mid(30, 29);
  QString text = storedIn == kMiddleOfTheWidestLine ? widest.left(40) + QLatin1Char('E') + widest.mid(40)
                 : storedIn == kFirstOfTheWidestLine ? QLatin1Char('E') + widest
                                                     : widest.left(30) + QLatin1Char('E') + widest.mid(30);
  const QString& line = storedIn == kEveryLine ? everyLine : letters;
  while (text.size() < characters) text += QLatin1Char('\n') + line.left(std::min<int>(60, characters - text.size()));
  return text;
}

// The stores are timed at 1x, one widget pixel per game pixel, where a store paints only what
// it changed.
void AtOneX(tesnik::GamePreviewWindow& window) {
  window.ZoomChoice()->setCurrentIndex(window.ZoomChoice()->findText(QStringLiteral("1x")));
}

// A preview window of its own showing four lines of 50 glyphs.
struct FourLinePreview {
  explicit FourLinePreview(bool withPicture) {
    if (withPicture) window.SetPicture(Picture());
    window.SampleText()->setPlainText(FourLines());
    AtOneX(window);
  }
  QTemporaryDir folder;
  QSettings settings{folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat};
  tesnik::GlyphTable table = CutTable();
  tesnik::ParameterTexts state;
  tesnik::testing::FakePlatform platform;
  tesnik::GamePreviewWindow window{table, state, settings, platform};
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

// Stores the cut into the selected entry by a right press on the canvas, its width alternating
// so that every store changes the table, then syncs the window and handles the events.
void TimeStores(benchmark::State& run, tesnik::MainWindowLogic& logic, tesnik::MainWindow& window) {
  const int entry = logic.Controls().selectedIndex;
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
  run.counters["stored_width"] = logic.Document().Entry(entry).width;
}

// A right press on the canvas stores the cut into "E", whose width alternates so that every
// store changes the table; the window then syncs and paints what changed, and the preview,
// when open (through View > Text preview), is told the entry changed by the edit document.
// The main window started over the cut table, as a user has it when storing a cut.
struct StartedMainWindow {
  StartedMainWindow() {
    tesnik::EditSnapshot cut = logic.Document().Snapshot();
    cut.table = CutTable();
    logic.Document().ApplyWhole(cut);
    window.Start();
  }
  auto Parts() { return std::tie(logic, folder, window); }

  tesnik::testing::FakePlatform platform;
  tesnik::MainWindowLogic logic{platform, Picture()};
  QTemporaryDir folder;
  QSettings settings{folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat};
  tesnik::MainWindow window{logic, settings};
};

void BM_StoreOnCanvas(benchmark::State& run) {
  const int characters = static_cast<int>(run.range(0));  // 0: the preview is closed
  const auto storedIn = static_cast<StoredIn>(run.range(1));
  if (characters == 0 && storedIn != kFirstOfTheWidestLine) {
    run.SkipWithError("the same as with the stored glyph first");
    return;
  }
  StartedMainWindow main;
  auto [logic, folder, window] = main.Parts();
  window.CharacterList()->setCurrentRow(kStoredIndex);
  if (characters > 0) {
    window.ShowTextPreview();  // told every change by the edit document from here on
    window.TextPreview()->SampleText()->setPlainText(TextOf(characters, storedIn));
    AtOneX(*window.TextPreview());
  }
  QApplication::processEvents();
  TimeStores(run, logic, window);
}
BENCHMARK(BM_StoreOnCanvas)
    ->ArgNames({"preview_characters", "stored_in"})  // 0 first of the widest line, 1 its middle, 2 every line
    ->ArgsProduct({{0, 100, 1000, 10000}, {kFirstOfTheWidestLine, kMiddleOfTheWidestLine, kEveryLine}})
    ->Unit(benchmark::kMicrosecond);

// The bare work an open preview adds to a store of a glyph that stands in every line: the lines
// holding it laid out again by a plain loop over LayOutLine into storage kept from the last
// store (the lists under the screen need every line), and the lines on the 640 x 480 screen
// cleared and painted by one QPainter from images of each entry scaled and shaded once, before the stores,
// as a cache would keep them: no glyph is scaled from the whole picture while it is painted.
// The open store should cost at most twice BM_StoreOnCanvas with the preview closed plus this.
void BM_BareStoreInEveryLine(benchmark::State& run) {
  const int characters = static_cast<int>(run.range(0));
  tesnik::GlyphTable table = CutTable();
  const tesnik::ParameterTexts state;
  const tesnik::GameScreen screen{640, 480};
  const std::string bytes = tesnik::EncodeTyped(TextOf(characters, kEveryLine).toStdU32String()).bytes;
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = bytes.find('\n', start);
    lines.emplace_back(bytes.data() + start, (end == std::string::npos ? bytes.size() : end) - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<tesnik::GameLine> laidOut(lines.size());
  const QImage picture = Picture();
  const double toPixels = picture.width() / 256.0;
  QImage shown(screen.width, screen.height, QImage::Format_RGB32);
  // Each entry's image at either stored width, scaled to its size on the screen and shaded
  // (a flat tint stands for the shade: the cache holds what the shading gave).
  std::vector<QImage> cached[2];
  for (int which = 0; which < 2; ++which) {
    table.At(kStoredIndex).width = static_cast<std::int16_t>(which == 0 ? 9 : 8);
    const tesnik::GameFont font = *tesnik::BuildGameFont(table, state, screen).font;
    for (int entry = 0; entry < tesnik::GlyphTable::kCount; ++entry) {
      const tesnik::GameGlyph& glyph = font.Glyph(entry);
      const tesnik::TextureRect& t = font.Texture(entry);
      const QSize size(std::max<int>(1, glyph.screenWidth), std::max<int>(1, glyph.screenHeight));
      QImage image = picture
                         .copy(QRectF(t.left * toPixels, t.top * toPixels, (t.right - t.left) * toPixels,
                                      (t.bottom - t.top) * toPixels)
                                   .toRect())
                         .scaled(size);
      QPainter tint(&image);
      tint.fillRect(image.rect(), QColor(128, 128, 128, 64));
      cached[which].push_back(std::move(image));
    }
  }
  std::int16_t width = 8;
  for (auto _ : run) {
    run.PauseTiming();  // the store and the font are the closed store's work
    width = static_cast<std::int16_t>(width == 8 ? 9 : 8);
    table.At(kStoredIndex).width = width;
    const tesnik::GameFont font = *tesnik::BuildGameFont(table, state, screen).font;
    const tesnik::GameTextLayout placed(font, bytes, {});
    const std::vector<tesnik::GamePlacedGlyph> glyphs = placed.Placements();
    const std::vector<QImage>& images = cached[width == 9 ? 0 : 1];
    run.ResumeTiming();
    for (std::size_t line = 0; line < lines.size(); ++line) {
      tesnik::LayOutLine(font, lines[line], 0, false, laidOut[line]);
    }
    // Only what changed: each line on the screen (from the stored glyph on, in every line) has
    // its band cleared and its glyphs drawn.
    QPainter painter(&shown);
    for (std::size_t first = 0; first < glyphs.size();) {
      std::size_t last = first;
      int top = glyphs[first].screen.top;
      int bottom = glyphs[first].screen.bottom;
      while (last < glyphs.size() && glyphs[last].line == glyphs[first].line) {
        top = std::min(top, glyphs[last].screen.top);
        bottom = std::max(bottom, glyphs[last].screen.bottom);
        ++last;
      }
      if (bottom > 0 && top < screen.height) {
        painter.fillRect(QRect(0, top, screen.width, bottom - top), QColor(72, 72, 72));
        for (std::size_t at = first; at < last; ++at) {
          const auto& s = glyphs[at].screen;
          if (s.left >= screen.width || s.right <= 0) continue;
          painter.drawImage(QPoint(s.left, s.top), images[static_cast<std::size_t>(glyphs[at].entry)]);
        }
      }
      first = last;
    }
    painter.end();
    benchmark::DoNotOptimize(shown.constBits());
    benchmark::DoNotOptimize(laidOut.data());
  }
  run.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_BareStoreInEveryLine)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

constexpr int kStringsStored = 'e' - '!';  // the most common letter of the strings
constexpr int kStringCount = 3000;

// 3,000 strings of one to four words, as a language file holds them (its string data fits 16
// bits): "e" stands in most.
std::vector<std::string> GameStrings() {
  const char* const words[] = {"the", "tomb", "key", "door", "open", "gem", "of", "Seth", "scarab", "load",
                               "save", "game", "pistols", "small", "large", "medipack", "flares", "rope",
                               "crowbar", "Karnak", "Giza", "Cairo", "sun", "north", "west", "statue",
                               "water", "sand", "jar", "map", "lever", "torch", "guard", "pillar"};
  constexpr std::size_t kWords = sizeof words / sizeof words[0];
  std::vector<std::string> strings;
  std::uint32_t seed = 12345;
  for (int string = 0; string < kStringCount; ++string) {
    seed = seed * 1664525u + 1013904223u;
    const int count = 1 + static_cast<int>(seed >> 30);
    std::string text;
    for (int word = 0; word < count; ++word) {
      seed = seed * 1664525u + 1013904223u;
      if (!text.empty()) text += ' ';
      text += words[(seed >> 16) % kWords];
    }
    strings.push_back(text);
  }
  return strings;
}

// A store of "e" on the canvas, with View > Game strings closed and open over 3,000 strings.
// Open, it should cost at most twice the closed store plus BM_BareRecheckOfTheStringsUsing.
void BM_StoreWithGameStrings(benchmark::State& run) {
  StartedMainWindow main;
  auto [logic, folder, window] = main.Parts();
  window.CharacterList()->setCurrentRow(kStringsStored);
  if (run.range(0) != 0) {
    const QString path = folder.filePath(QStringLiteral("ENGLISH.DAT"));
    const std::vector<std::uint8_t> bytes = tesnik::WriteLanguageFile(GameStrings());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
      run.SkipWithError("the language file cannot be written");
      return;
    }
    file.close();
    window.ShowGameStrings();
    window.GameStrings()->Open(path);
    run.counters["strings"] = static_cast<double>(window.GameStrings()->Logic().Count());
  }
  QApplication::processEvents();
  TimeStores(run, logic, window);
}
BENCHMARK(BM_StoreWithGameStrings)->ArgName("strings_open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The bare re-check: the string checks of the 3,000 strings take the font after a store of "e"
// (made outside the timing) and check again the strings that use it.
void BM_BareRecheckOfTheStringsUsing(benchmark::State& run) {
  tesnik::GlyphTable table = CutTable();
  const tesnik::ParameterTexts state;
  const tesnik::GameScreen screen{640, 480};
  tesnik::GameFont font = *tesnik::BuildGameFont(table, state, screen).font;
  tesnik::StringChecks checks(GameStrings(), font);
  std::int16_t width = 8;
  std::size_t rechecked = 0;
  for (auto _ : run) {
    run.PauseTiming();
    width = static_cast<std::int16_t>(width == 8 ? 9 : 8);
    table.At(kStringsStored).width = width;
    font = *tesnik::RebuildGameFont(font, table, state, kStringsStored).font;
    run.ResumeTiming();
    rechecked = checks.Update(font).size();
  }
  run.counters["rechecked"] = static_cast<double>(rechecked);
}
BENCHMARK(BM_BareRecheckOfTheStringsUsing)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return tesnik::RunQtBenchmarks(argc, argv); }
