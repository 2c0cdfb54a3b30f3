// Generating a sheet from DejaVu Sans at a given size, against a bare QPainter drawing the same
// A glyph per entry (the characters, the buttons as the characters closest to their shapes, the
// labels) into a 256 x 256 picture in a fixed grid, measuring nothing. The generator should stay
// within twice the bare drawing. The legacy target and "largest that fits" (which measures the
// glyphs at several sizes before drawing once) are shown beside it.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

#include "core/glyph_characters.h"
#include "core/glyph_table.h"
#include "ui/sheet/font_sheet.h"

namespace {

constexpr int kPixelSize = 24;

std::vector<QString> Characters() {
  const QString shapes = QString::fromUtf8("\u00D7\u25A1\u25CB\u25B3\u2191\u2190\u2193\u2192");
  std::vector<QString> texts;
  for (int entry = 0; entry < tesnik::GlyphTable::kCount; ++entry) {
    if (const auto c = tesnik::GlyphCharacters::CodePointOf(entry)) {
      texts.push_back(QString::fromUcs4(&*c, 1));
    } else if (entry < 102) {
      texts.push_back(shapes.mid(entry - 94, 1));
    } else {
      texts.push_back(QString::fromStdString(tesnik::GlyphCharacters::ButtonLabel(*tesnik::GlyphCharacters::ButtonOf(entry))));
    }
  }
  return texts;
}

void BM_BarePainterDrawsTheCharacters(benchmark::State& run) {
  const std::vector<QString> texts = Characters();
  QFont font("DejaVu Sans");
  font.setPixelSize(kPixelSize);
  for (auto _ : run) {
    QImage picture(256, 256, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const int column = static_cast<int>(i % 10);
      const int row = static_cast<int>(i / 10);
      painter.drawText(column * 25, row * 23 + 20, texts[i]);
    }
    painter.end();
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_BarePainterDrawsTheCharacters)->Unit(benchmark::kMicrosecond);

void Generate(benchmark::State& run, std::optional<int> size,
              tesnik::SheetTarget target = tesnik::SheetTarget::Custom) {
  tesnik::FontSheetSettings settings;
  settings.family = "DejaVu Sans";
  settings.pixelSize = size;
  settings.target = target;
  int drawn = 0;
  for (auto _ : run) {
    const tesnik::FontSheet sheet = tesnik::GenerateFontSheet(settings);
    drawn = static_cast<int>(sheet.table.proposals.size());
    benchmark::DoNotOptimize(sheet.picture.constBits());
  }
  run.counters["glyphs"] = drawn;
}

void BM_GenerateSheet(benchmark::State& run) { Generate(run, kPixelSize); }
BENCHMARK(BM_GenerateSheet)->Unit(benchmark::kMicrosecond);

// Squashed glyphs are drawn through a scaled painter, which Qt's glyph cache does not serve.
void BM_GenerateLegacySheet(benchmark::State& run) { Generate(run, kPixelSize, tesnik::SheetTarget::Legacy); }
BENCHMARK(BM_GenerateLegacySheet)->Unit(benchmark::kMicrosecond);

void BM_GenerateSheetLargestThatFits(benchmark::State& run) { Generate(run, std::nullopt); }
BENCHMARK(BM_GenerateSheetLargestThatFits)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
