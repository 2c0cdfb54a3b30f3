// The text preview window: the rendering cut from a known picture, clicks on it, the list of
// missing characters and the sample text kept across runs.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "ui/preview/text_preview_window.h"
#include "ui/preview/text_rendering_view.h"

namespace tesnik {
namespace {

constexpr int kA = 32;
constexpr int kI = 72;
const QRgb kLeftHalf = qRgb(0, 128, 0);
const QRgb kRightHalf = qRgb(0, 0, 200);

// 64 x 64 pixels: every pixel stretches over 4 x 4 canvas units, left half green, right blue.
QImage HalvesPicture() {
  QImage picture(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) picture.setPixel(x, y, x < 32 ? kLeftHalf : kRightHalf);
  }
  return picture;
}

class TextPreviewWindowTest : public ::testing::Test {
 protected:
  TextPreviewWindowTest() {
    // A cut from the green half, i from the blue one, both 8 x 8 units standing on the
    // writing line: extent -8..0, so each line is 8 units tall.
    table.Set(kA, {16 / 255.0, 16 / 255.0, 7, 7, -15});
    table.Set(kI, {144 / 255.0, 16 / 255.0, 7, 7, -15});
  }

  std::unique_ptr<TextPreviewWindow> Open(const QString& text) {
    auto window = std::make_unique<TextPreviewWindow>(table, state, settings);
    window->SetPicture(HalvesPicture());
    window->SampleText()->setPlainText(text);
    window->show();
    QApplication::processEvents();
    return window;
  }

  static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

  QTemporaryDir folder;
  QSettings settings{folder.filePath(QStringLiteral("tesnik.ini")), QSettings::IniFormat};
  GlyphTable table;
  EditorState state;
};

TEST_F(TextPreviewWindowTest, DrawsEachGlyphFromThePictureAndMissingOnesAsRedBoxes) {
  // At 2x: A on pixels 0..15, i on 16..31, the box of "[" (the average width, 8) on 32..47.
  auto window = Open(QStringLiteral("Ai["));
  TextRenderingView* rendering = window->Rendering();
  QImage image = rendering->grab().toImage();
  ASSERT_EQ(image.size(), QSize(48, 16));
  const QRgb background = TextRenderingView::kBackground.rgb() & 0xFFFFFFu;
  const QRgb red = qRgb(255, 0, 0) & 0xFFFFFFu;
  EXPECT_EQ(At(image, 0, 0), kLeftHalf & 0xFFFFFFu);
  EXPECT_EQ(At(image, 15, 15), kLeftHalf & 0xFFFFFFu);
  EXPECT_EQ(At(image, 16, 0), kRightHalf & 0xFFFFFFu);
  EXPECT_EQ(At(image, 31, 15), kRightHalf & 0xFFFFFFu);
  EXPECT_EQ(At(image, 32, 8), red);
  EXPECT_EQ(At(image, 47, 8), red);
  EXPECT_EQ(At(image, 40, 8), background);

  // The selected character is framed just outside its pixels.
  window->SetSelectedIndex(kI);
  image = rendering->grab().toImage();
  EXPECT_EQ(At(image, 15, 8), qRgb(255, 230, 0) & 0xFFFFFFu);
  EXPECT_EQ(At(image, 14, 8), kLeftHalf & 0xFFFFFFu);

  // A store moves A's cut into the blue half; Refresh shows it, and 4x doubles everything.
  table.At(kA).x = 200 / 255.0;
  window->Refresh();
  window->ZoomChoice()->setCurrentIndex(3);
  image = rendering->grab().toImage();
  ASSERT_EQ(image.size(), QSize(96, 32));
  EXPECT_EQ(At(image, 10, 10), kRightHalf & 0xFFFFFFu);
}

TEST_F(TextPreviewWindowTest, ParameterFieldsAndSpaceWidthTakeEffectOnRefresh) {
  auto window = Open(QStringLiteral("A i"));
  // The default space is i's drawn width, 8 units: 24 units in all, 48 pixels.
  EXPECT_EQ(window->Rendering()->width(), 48);
  window->SpaceWidth()->setValue(2);
  EXPECT_EQ(window->Rendering()->width(), 36);
  // AddPixelsRight 1 widens both glyphs by one unit.
  state.AddPixelsRight = "1";
  window->Refresh();
  EXPECT_EQ(window->Rendering()->width(), 40);
}

TEST_F(TextPreviewWindowTest, AClickOnAGlyphReportsItsIndexAndNothingElseDoes) {
  auto window = Open(QStringLiteral("Ai[B"));
  std::vector<int> clicked;
  window->onGlyphClicked = [&clicked](int index) { clicked.push_back(index); };
  TextRenderingView* rendering = window->Rendering();
  QTest::mouseClick(rendering, Qt::LeftButton, {}, QPoint(20, 8));  // i
  QTest::mouseClick(rendering, Qt::LeftButton, {}, QPoint(40, 8));  // "[": not in the table
  QTest::mouseClick(rendering, Qt::RightButton, {}, QPoint(4, 8));  // A, but not the left button
  QTest::mouseClick(rendering, Qt::LeftButton, {}, QPoint(52, 8));  // B's box: uncut, can be cut
  EXPECT_EQ(clicked, (std::vector<int>{kI, 33}));
}

TEST_F(TextPreviewWindowTest, ListsMissingCharactersOnlyWhenThereAreAny) {
  auto window = Open(QStringLiteral("Ai"));
  EXPECT_FALSE(window->MissingList()->isVisibleTo(window.get()));
  window->SampleText()->setPlainText(QStringLiteral("B_A\u00E7_"));
  EXPECT_TRUE(window->MissingList()->isVisibleTo(window.get()));
  EXPECT_EQ(window->MissingList()->text(), QStringLiteral("not in the table: _\nnot cut yet: B \u00E7"));
  window->SampleText()->setPlainText(QStringLiteral("{Up}"));
  EXPECT_EQ(window->MissingList()->text(), QStringLiteral("not cut yet: {Up}"));
}

TEST_F(TextPreviewWindowTest, SaveImageWritesTheRenderingAsPng) {
  auto window = Open(QStringLiteral("Ai["));
  const QString chosen = folder.filePath(QStringLiteral("sample"));
  QTimer::singleShot(0, [&chosen] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      dialog->selectFile(chosen);
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
    }
  });
  window->SaveImageButton()->click();
  // A name without a suffix gets ".png".
  const QImage saved(chosen + QStringLiteral(".png"));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), window->Rendering()->Render());
}

TEST_F(TextPreviewWindowTest, SampleTextIsKeptAcrossRuns) {
  {
    TextPreviewWindow first(table, state, settings);
    EXPECT_EQ(first.SampleText()->toPlainText(), TextPreviewWindow::kDefaultText);
    first.SampleText()->setPlainText(QStringLiteral("Ai\niA"));
  }
  settings.sync();
  QSettings reopened(folder.filePath(QStringLiteral("tesnik.ini")), QSettings::IniFormat);
  TextPreviewWindow second(table, state, reopened);
  EXPECT_EQ(second.SampleText()->toPlainText(), QStringLiteral("Ai\niA"));
  EXPECT_EQ(second.windowTitle(), QStringLiteral("Text preview"));
  EXPECT_TRUE(second.windowFlags().testFlag(Qt::Tool));
}

}  // namespace
}  // namespace tesnik
