// View > Transparent ground in the main window: the canvas, the magnifier and the baseline
// panel show a picture's transparent pixels over the chosen ground, an opaque picture as it
// is; the choice is kept for the next run.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <map>

#include "tests/ui/main_window_fixture.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/magnifier/magnifier_view.h"
#include "ui/magnifier/magnifier_window.h"
#include "ui/document/edit_document.h"
#include "ui/main/alignment_panel_view.h"
#include "ui/main/tool_context.h"
#include "ui/qt_glue.h"
#include "ui/transparent_ground.h"

namespace tesnik {
namespace {

constexpr QRgb kInk = 0xFFFFFFFFu;  // white, as a new sheet from a font draws by default
constexpr int kInkLeft = 16, kInkTop = 16, kInkSide = 8;

// A 256 x 256 page: clear but for a square of ink.
QImage WhiteInkOnClear() {
  QImage page(256, 256, QImage::Format_ARGB32);
  page.fill(0x00000000u);
  for (int y = kInkTop; y < kInkTop + kInkSide; ++y) {
    for (int x = kInkLeft; x < kInkLeft + kInkSide; ++x) page.setPixel(x, y, kInk);
  }
  return page;
}

// An opaque page: black ink on white, no alpha channel.
QImage BlackInkOnWhite() {
  QImage page(256, 256, QImage::Format_RGB32);
  page.fill(Qt::white);
  for (int y = kInkTop; y < kInkTop + kInkSide; ++y) {
    for (int x = kInkLeft; x < kInkLeft + kInkSide; ++x) page.setPixel(x, y, 0xFF000000u);
  }
  return page;
}

QRgb At(QWidget* widget, QPoint point) { return widget->grab().toImage().pixel(point) & 0xFFFFFFu; }

// A point of a view that shows a clear pixel of the picture, and where that point falls in the
// view's stretched picture (where its ground starts).
struct ViewPoint {
  QWidget* view;
  QPoint point;
  QPoint inPicture;
};

class GroundWidgets : public MainWindowWidgetFixture {
 protected:
  explicit GroundWidgets(QImage picture = WhiteInkOnClear()) {
    SetEntry(0, EntryOfUnits(64, 64, 12, 12, -6));  // a cut in the clear part
    window.Start();
    logic.Document().SetPicture(picture, PathOf("sheet.png"));  // as loaded: every view shows it
    logic.SetMagnifierShown(true);
    window.SyncFromLogic();
  }

  QMenu* GroundMenu() const { return window.Actions().transparentGround; }
  QAction* GroundAction(const QString& text) const {
    for (QAction* action : GroundMenu()->actions()) {
      if (action->text().remove(QLatin1Char('&')) == text) return action;
    }
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }

  std::vector<ViewPoint> ClearPoints() {
    std::vector<ViewPoint> points;
    // The canvas: two pixels a picture pixel; picture pixel (100, 120).
    points.push_back({window.Canvas(), CanvasPoint(100, 120), CanvasPoint(100, 120) - CanvasPoint(0, 0)});
    // The magnifier: four pixels a picture pixel, from the magnified image's corner.
    const MagnifierControls& m = logic.MagnifierIfLoaded()->controls;
    const QPoint image(MagnifierView::kBorder + ToPixel(m.magnifiedLeft), MagnifierView::kBorder + ToPixel(m.magnifiedTop));
    const QPoint magnified(MagnifierView::kBorder + 150, MagnifierView::kBorder + 170);
    EXPECT_GE(magnified.x() - image.x(), 4 * (kInkLeft + kInkSide));
    points.push_back({window.Magnifier()->View(), magnified, magnified - image});
    // The baseline panel: the cut's preview, two pixels a picture pixel.
    const MainWindowControls& c = logic.Controls();
    const QPoint preview(ToPixel(c.glyphPreview.Left) + 5, ToPixel(c.glyphPreview.Top) + 5);
    EXPECT_GT(c.glyphPreview.Width, 5);
    points.push_back({window.AlignmentPanel(), preview,
                      preview - QPoint(ToPixel(c.glyphPreview.Left) + ToPixel(c.previewPictureLeft),
                                       ToPixel(c.glyphPreview.Top) + ToPixel(c.previewPictureTop))});
    return points;
  }
};

TEST_F(GroundWidgets, ClearPixelsShowOverTheChosenGroundInEveryViewDarkUntilTheUserChose) {
  ASSERT_NE(GroundMenu(), nullptr);
  // White ink: a dark ground until the user chooses, and the menu checks the ground shown.
  emit GroundMenu()->aboutToShow();
  for (QAction* action : GroundMenu()->actions()) {
    EXPECT_EQ(action->isChecked(), action->text() == QStringLiteral("&Dark")) << action->text().toStdString();
  }
  for (const ViewPoint& p : ClearPoints()) {
    EXPECT_EQ(At(p.view, p.point), kDarkGroundColour) << p.view->metaObject()->className();
  }
  EXPECT_EQ(At(window.Canvas(), CanvasPoint(kInkLeft + 1, kInkTop + 1)), kInk & 0xFFFFFFu);

  const std::map<QString, GroundChoice> choices = {
      {QStringLiteral("Light"), GroundChoice::Light},
      {QStringLiteral("Checkerboard"), GroundChoice::Checkerboard},
      {QStringLiteral("Dark"), GroundChoice::Dark}};
  for (const auto& [text, ground] : choices) {
    QAction* action = GroundAction(text);
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_TRUE(action->isChecked());
    for (QAction* other : GroundMenu()->actions()) EXPECT_EQ(other->isChecked(), other == action);
    for (const ViewPoint& p : ClearPoints()) {
      EXPECT_EQ(At(p.view, p.point), GroundColourAt(ground, p.inPicture.x(), p.inPicture.y()))
          << text.toStdString() << " in " << p.view->metaObject()->className();
    }
    EXPECT_EQ(At(window.Canvas(), CanvasPoint(kInkLeft + 1, kInkTop + 1)), kInk & 0xFFFFFFu);
    EXPECT_EQ(window.Tools().ground, ground);  // the font.pc preview gets it too
  }
}

TEST_F(GroundWidgets, TheChoiceIsKeptForTheNextRun) {
  GroundAction(QStringLiteral("Light"))->trigger();
  QSettings nextRun(SettingsFile(), QSettings::IniFormat);
  EXPECT_EQ(nextRun.value(QString::fromLatin1(kGroundKey)).toString(), QStringLiteral("light"));

  testing::FakePlatform otherPlatform;
  MainWindowLogic otherLogic(otherPlatform, WhiteInkOnClear());
  MainWindow next(otherLogic, nextRun);
  next.Start();
  int checked = 0;
  emit next.Actions().transparentGround->aboutToShow();
  for (QAction* action : next.Actions().transparentGround->actions()) {
    if (action->isChecked()) {
      ++checked;
      EXPECT_EQ(action->text(), QStringLiteral("&Light"));
    }
  }
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(At(next.Canvas(), CanvasPoint(100, 120)), kLightGroundColour);  // white ink, yet light
}

class OpaqueGroundWidgets : public GroundWidgets {
 protected:
  OpaqueGroundWidgets() : GroundWidgets(BlackInkOnWhite()) {}
};

TEST_F(OpaqueGroundWidgets, AnOpaquePictureShowsAsItIsWhateverTheGround) {
  std::vector<QImage> before;
  for (const ViewPoint& p : ClearPoints()) before.push_back(p.view->grab().toImage());
  EXPECT_EQ(At(window.Canvas(), CanvasPoint(100, 120)), 0xFFFFFFu);
  EXPECT_EQ(At(window.Canvas(), CanvasPoint(kInkLeft + 1, kInkTop + 1)), 0x000000u);
  for (const char* text : {"Dark", "Checkerboard"}) {
    GroundAction(QString::fromLatin1(text))->trigger();
    const std::vector<ViewPoint> points = ClearPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].view->grab().toImage(), before[i]) << text << " in " << points[i].view->metaObject()->className();
    }
  }
}

}  // namespace
}  // namespace tesnik
