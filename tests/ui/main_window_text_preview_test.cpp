// The text preview as the main window drives it: opened from the View menu, placed beside the
// main window, following every edit, and selecting the character the user clicks.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/window_placement.h"
#include "ui/main/alignment_panel_view.h"
#include "ui/main/canvas_view.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/preview/text_preview_window.h"
#include "ui/preview/text_rendering_view.h"

namespace tesnik {
namespace {

constexpr int kA = 32;
constexpr int kB = 33;

// Every pixel its own colour, so that any change of a source rectangle shows.
QImage GradientPicture() {
  QImage picture(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, qRgb(x, y, 128));
  }
  return picture;
}

class MainWindowTextPreview : public MainWindowWidgetFixture {
 protected:
  MainWindowTextPreview() : MainWindowWidgetFixture(GradientPicture()) {
    table.Set(kA, {10 / 255.0, 20 / 255.0, 9, 11, -12});
    table.Set(kB, {40 / 255.0, 20 / 255.0, 7, 11, -12});
    window.Start();
  }

  // Opens the preview through View > Text preview with "AB" as its sample text.
  TextPreviewWindow& OpenPreview() {
    window.Actions().textPreview->trigger();
    TextPreviewWindow* preview = window.TextPreview();
    EXPECT_NE(preview, nullptr);
    preview->SampleText()->setPlainText(QStringLiteral("AB"));
    return *preview;
  }

  QImage Rendering() const { return window.TextPreview()->Rendering()->Render(); }

  void TypeInto(ParameterField field, const char* text) {
    QLineEdit* edit = window.Field(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }

};

TEST_F(MainWindowTextPreview, ViewActionOpensAToolWindowBesideTheMainWindowAndOnScreen) {
  EXPECT_EQ(window.TextPreview(), nullptr);  // made only when first asked for
  TextPreviewWindow& preview = OpenPreview();
  EXPECT_TRUE(preview.isVisible());
  EXPECT_TRUE(preview.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Text preview"));
  EXPECT_EQ(window.Actions().textPreview->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(preview.frameGeometry())) << "the preview opened off the screen";
  EXPECT_EQ(preview.pos(), PlaceBeside(window.frameGeometry(), preview.frameGeometry().size(), screen));
}

struct PlacementCase {
  const char* what;
  QRect owner;
  QSize size;
  QPoint expected;
};

TEST(TextPreviewPlacement, BesideTheOwnerWhereThereIsRoomAndAlwaysOnScreen) {
  const QRect screen(0, 0, 1600, 900);
  const PlacementCase cases[] = {
      {"room on the right", {100, 50, 700, 600}, {560, 440}, {808, 50}},
      {"room on the left only", {800, 50, 700, 600}, {560, 440}, {232, 50}},
      {"room on neither side", {150, 50, 700, 600}, {1000, 440}, {600, 50}},
      {"owner low on the screen", {100, 700, 700, 600}, {560, 440}, {808, 460}},
      {"owner above the screen", {100, -80, 700, 600}, {560, 440}, {808, 0}},
      {"larger than the screen", {100, 50, 700, 600}, {2000, 1000}, {0, 0}},
  };
  for (const PlacementCase& c : cases) {
    EXPECT_EQ(PlaceBeside(c.owner, c.size, screen), c.expected) << c.what;
  }
  // A second screen to the right of the first.
  EXPECT_EQ(PlaceBeside({1700, 50, 700, 600}, {560, 440}, {1600, 0, 1280, 1024}),
            QPoint(2880 - 560, 50));
}

TEST_F(MainWindowTextPreview, OpensWhereTheUserLeftItInThisRunAndTheNext) {
  TextPreviewWindow& preview = OpenPreview();
  preview.move(20, 30);
  preview.resize(500, 380);
  preview.close();
  window.Actions().textPreview->trigger();
  EXPECT_EQ(window.TextPreview()->pos(), QPoint(20, 30));
  const QRect left = window.TextPreview()->geometry();

  window.close();  // nothing unsaved: the editor ends and keeps the preview's place
  ASSERT_FALSE(window.isVisible());
  MainWindowLogic nextLogic{state, table, platform, GradientPicture()};
  MainWindow next{nextLogic, settings};
  next.Start();
  next.Actions().textPreview->trigger();
  ASSERT_NE(next.TextPreview(), nullptr);
  EXPECT_EQ(next.TextPreview()->geometry(), left);
  EXPECT_EQ(next.TextPreview()->SampleText()->toPlainText(), QStringLiteral("AB"));
}

// Each step is an edit the user makes in the main window; the rendering must show it at once.
TEST_F(MainWindowTextPreview, RenderingFollowsEveryEditUndoRedoAndLoad) {
  const std::string preset = folder.filePath(QStringLiteral("start.tps")).toStdString();
  platform.SaveChoices.push_back(preset);
  window.Actions().savePresetAs->trigger();
  platform.Pictures["/pictures/plain.bmp"] = [] {
    QImage plain(64, 64, QImage::Format_RGB32);
    plain.fill(qRgb(10, 200, 30));
    return plain;
  }();
  window.CharacterList()->setCurrentRow(kA);
  // With the writing line drawn, a move of every glyph at once (BaselineAbs) shows too.
  OpenPreview().ShowBoxes()->setChecked(true);

  CanvasView* canvas = window.Canvas();
  AlignmentPanelView* panel = window.AlignmentPanel();
  const struct {
    const char* what;
    std::function<void()> edit;
  } steps[] = {
      {"a cut stored on the canvas",
       [&] {
         QTest::mousePress(canvas, Qt::LeftButton, {}, CanvasPoint(12, 22));
         QTest::mouseMove(canvas, CanvasPoint(12, 22));
         QTest::mouseMove(canvas, CanvasPoint(22, 36));
         QTest::mouseRelease(canvas, Qt::LeftButton, {}, CanvasPoint(22, 36));
         QTest::mousePress(canvas, Qt::RightButton, {}, CanvasPoint(22, 36));
         QTest::mouseRelease(canvas, Qt::RightButton, {}, CanvasPoint(22, 36));
       }},
      {"a baseline stored in the panel",
       [&] {
         QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(80, 30));
         QMouseEvent drag(QEvent::MouseMove, QPointF(81, 70), panel->mapToGlobal(QPointF(81, 70)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(panel, &drag);
         QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(81, 70));
         QTest::mousePress(panel, Qt::RightButton, {}, QPoint(80, 40));
         QTest::mouseRelease(panel, Qt::RightButton, {}, QPoint(80, 40));
       }},
      {"a nudge",
       [&] {
         window.CharacterList()->setFocus();
         window.Actions().nudge->actions().front()->trigger();
       }},
      {"undo", [&] { window.Actions().undo->trigger(); }},
      {"redo", [&] { window.Actions().redo->trigger(); }},
      {"AddPixelsLeft typed", [&] { TypeInto(ParameterField::AddPixelsLeft, "3"); }},
      {"AddPixelsRight typed", [&] { TypeInto(ParameterField::AddPixelsRight, "2"); }},
      {"BaselineAbs typed", [&] { TypeInto(ParameterField::BaselineAbs, "-4"); }},
      {"a picture loaded",
       [&] {
         platform.OpenChoices.push_back("/pictures/plain.bmp");
         window.Actions().loadPicture->trigger();
       }},
      {"a preset loaded",
       [&] {
         platform.OpenChoices.push_back(preset);
         window.Actions().openPreset->trigger();
       }},
  };
  std::vector<QImage> shown{Rendering()};
  for (const auto& step : steps) {
    step.edit();
    shown.push_back(Rendering());
    EXPECT_NE(shown.back(), shown[shown.size() - 2]) << step.what << " left the rendering as it was";
    if (std::string(step.what) == "undo") {
      EXPECT_EQ(shown.back(), shown[shown.size() - 3]) << "undo shows the rendering before the nudge";
    }
    if (std::string(step.what) == "redo") {
      EXPECT_EQ(shown.back(), shown[shown.size() - 3]) << "redo shows the rendering after the nudge";
    }
  }
  EXPECT_EQ(platform.Messages.size(), 0u);
}

// The region the rendering repaints on screen: a layout that changes but is not repainted
// shows the old places until something else covers the window.
class PaintedRegion : public QObject {
 public:
  explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

TEST_F(MainWindowTextPreview, AStoredCutRepaintsTheGlyphsNewPlaceOnScreen) {
  TextPreviewWindow& preview = OpenPreview();
  // The longer second line keeps the rendering's size, so only what changed repaints.
  preview.SampleText()->setPlainText(QStringLiteral("AB\nBBBB"));
  TextRenderingView* rendering = preview.Rendering();
  window.CharacterList()->setCurrentRow(kA);
  QCoreApplication::processEvents();
  const QSize size = rendering->size();
  const LayoutRect before = rendering->Layout().glyphs.at(1).destination;
  PaintedRegion region(rendering);

  // A wider cut of A, as high as before, moves B to the right.
  CanvasView* canvas = window.Canvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, CanvasPoint(10, 20));
  QTest::mouseMove(canvas, CanvasPoint(10, 20));
  QTest::mouseMove(canvas, CanvasPoint(22, 31));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, CanvasPoint(22, 31));
  QTest::mousePress(canvas, Qt::RightButton, {}, CanvasPoint(22, 31));
  QTest::mouseRelease(canvas, Qt::RightButton, {}, CanvasPoint(22, 31));
  QCoreApplication::processEvents();
  ASSERT_EQ(rendering->size(), size);

  const LayoutRect after = rendering->Layout().glyphs.at(1).destination;
  ASSERT_GT(after.left, before.left);
  const int zoom = rendering->Zoom();
  const QRect newPlace(static_cast<int>(after.left * zoom), static_cast<int>(after.top * zoom),
                       static_cast<int>(after.width * zoom), static_cast<int>(after.height * zoom));
  EXPECT_TRUE((QRegion(newPlace) - region.painted).isEmpty()) << "B's new place was not repainted";
}

TEST_F(MainWindowTextPreview, AClickOnAGlyphSelectsItsCharacterWhichIsHighlighted) {
  TextPreviewWindow& preview = OpenPreview();
  TextRenderingView* rendering = preview.Rendering();
  const TextLayout& layout = rendering->Layout();
  ASSERT_EQ(layout.glyphs.size(), 2u);
  const LayoutRect b = layout.glyphs[1].destination;
  const QPoint bCentre(static_cast<int>((b.left + b.width / 2) * rendering->Zoom()),
                       static_cast<int>((b.top + b.height / 2) * rendering->Zoom()));
  // The highlight's left edge, one pixel left of the glyph (over the last column of A).
  const QPoint bEdge(static_cast<int>(b.left * rendering->Zoom()) - 1, bCentre.y());
  const QRgb highlight = qRgb(255, 230, 0);
  EXPECT_NE(Rendering().pixel(bEdge), highlight);

  QTest::mouseClick(rendering, Qt::LeftButton, {}, bCentre);
  EXPECT_EQ(logic.C.selectedIndex, kB);
  EXPECT_EQ(window.CharacterList()->currentRow(), kB);
  EXPECT_EQ(logic.Cut.rect.Left, 40);  // its cut shows on the canvas
  EXPECT_EQ(Rendering().pixel(bEdge), highlight);

  window.CharacterList()->setCurrentRow(kA);  // the highlight follows the list too
  EXPECT_NE(Rendering().pixel(bEdge), highlight);
}

}  // namespace
}  // namespace tesnik
