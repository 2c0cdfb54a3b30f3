// Rectangles from ink through the main window: Fit cut to ink, the proposals of auto-slicing
// stored as one step, and every stored cut on the canvas with its Ctrl+press selection.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "slice/slice_result.h"
#include "tests/ui/edit_access.h"
#include "tests/ui/fake_platform.h"
#include "ui/main/canvas_view.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/apply_slices.h"

namespace tesnik {
namespace {

// Fills the picture pixels left..right, top..bottom (both ends included).
void Ink(QImage& picture, int left, int top, int right, int bottom, QRgb colour = qRgb(0, 0, 0)) {
  // Both ends are inclusive and setPixel is given the coordinates as they are, so callers keep
  // them inside the picture. The corner glyph in Sheet stops at 255, the last pixel of 256.
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) picture.setPixel(x, y, colour);
  }
}

// A white 256-pixel sheet, one pixel a canvas unit: an i with its dot, a colon, an accented
// letter and a glyph in the picture's top-right corner.
QImage Sheet() {
  // RGB32 has no alpha channel, so on this sheet ink is simply non-white.
  QImage sheet(256, 256, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  Ink(sheet, 10, 14, 11, 22);  // i: stem
  Ink(sheet, 10, 10, 11, 11);  //    dot
  Ink(sheet, 40, 12, 41, 13);  // colon
  Ink(sheet, 40, 20, 41, 21);
  Ink(sheet, 60, 14, 65, 22);  // accented letter: body
  Ink(sheet, 62, 8, 63, 9);    //    accent
  Ink(sheet, 250, 0, 255, 5);  // touches the top and right edges
  return sheet;
}

// 512 pixels: two to a unit. Pixels 20..23 x 40..47 are units 10..11 x 20..23.
QImage Large() {
  QImage picture(512, 512, QImage::Format_RGB32);
  picture.fill(Qt::white);
  Ink(picture, 20, 40, 23, 47);
  return picture;
}

// 100 pixels: a pixel spans 2.56 units, and the fit takes every unit it touches.
// Pixel column 10 touches units 25..28, rows 20..29 touch units 51..76.
QImage Small() {
  // The pixel size is 256/100 = 2.56 units. Column 10 spans 25.6 to 28.16 and rows 20..29 span
  // 51.2 to 76.8, which gives units 25..28 and 51..76 once partly covered units count.
  QImage picture(100, 100, QImage::Format_RGB32);
  picture.fill(Qt::white);
  Ink(picture, 10, 20, 10, 29);
  return picture;
}

// Transparent but for an opaque block; a fully transparent coloured pixel is no ink.
QImage WithAlpha() {
  // The block is opaque white on a transparent ground, so ink here is decided by alpha and not by
  // darkness. The red pixel at 20,20 has alpha 0; if it counted, the fit would start at 20 instead
  // of 30.
  QImage picture(256, 256, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  Ink(picture, 30, 30, 33, 35, qRgba(255, 255, 255, 255));
  Ink(picture, 20, 20, 20, 20, qRgba(255, 0, 0, 0));
  return picture;
}

// platform is declared before logic, so it is built before logic receives it, and table is bound
// after logic exists. EditedDocument lets the EditAccess helpers (SetEntry, EditEntry) change this
// logic's document.
struct Session : testing::EditAccess {
  explicit Session(QImage picture) : logic(platform, std::move(picture)) { logic.Load(); }
  EditDocument& EditedDocument() override { return logic.Document(); }

  // A left drag from unit (left, top) to unit (right, bottom), as the canvas sends it.
  void Drag(int left, int top, int right, int bottom) {
    // Same order as the canvas sends it: press, a move at the press point, then a move to the far
    // corner. The casts pass whole units as the canvas's float coordinates.
    logic.CanvasPressed(kLeftButton, 0, static_cast<float>(left), static_cast<float>(top));
    logic.CanvasMoved(kLeftButton, 0, static_cast<float>(left), static_cast<float>(top));
    logic.CanvasMoved(kLeftButton, 0, static_cast<float>(right), static_cast<float>(bottom));
  }

  testing::FakePlatform platform;
  MainWindowLogic logic;
  const GlyphTable& table = logic.Document().Table();
};

// dragged is the rectangle drawn by the drag. fitted is the expected result as inclusive unit
// edges.
struct FitCase {
  std::string name;
  std::function<QImage()> picture;
  UnitRect dragged;
  UnitRect fitted;
};

class FitCutToInk : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitCutToInk, StoresTheUnitsTheInkTouchesAsOneStep) {
  const FitCase& c = GetParam();
  Session s(c.picture());
  s.logic.SetListIndex(7);
  s.EditEntry(7, [&](GlyphEntry& entry) { entry.baseline = -4; });
  s.Drag(c.dragged.left, c.dragged.top, c.dragged.right, c.dragged.bottom);
  // Taken after the drag, so the undo at 336 must restore the dragged entry and the fit must add
  // exactly one history step.
  const GlyphEntry before = s.table.At(7);
  const int steps = s.logic.Document().History().count();

  s.logic.FitCutToInkClicked();

  EXPECT_EQ(s.table.At(7), c.fitted.ToEntry(-4));  // the baseline stays
  // The shown cut uses right-left and bottom-top. For the colon, 40..41 x 12..21 gives Width 1 and
  // Height 9.
  EXPECT_EQ(s.logic.Cut().rect.Left, c.fitted.left);
  EXPECT_EQ(s.logic.Cut().rect.Top, c.fitted.top);
  EXPECT_EQ(s.logic.Cut().rect.Width, c.fitted.right - c.fitted.left);
  EXPECT_EQ(s.logic.Cut().rect.Height, c.fitted.bottom - c.fitted.top);
  EXPECT_EQ(s.logic.Controls().notice.Caption, " Coordinates saved! ");
  ASSERT_EQ(s.logic.Document().History().count(), steps + 1);
  s.logic.UndoClicked();
  EXPECT_EQ(s.table.At(7), before);
  s.logic.RedoClicked();
  EXPECT_EQ(s.table.At(7), c.fitted.ToEntry(-4));
}

// The i and its dot, the two colon dots, and the accent with its letter each fit as one rectangle.
// OnlyTheInkInsideTheRectangle starts its drag at row 12, below the dot at rows 10..11, so the
// fit's top is 14. The last lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FitCutToInk,
    ::testing::Values(
        FitCase{"IWithItsDot", Sheet, {5, 5, 20, 30}, {10, 10, 11, 22}},
        FitCase{"Colon", Sheet, {35, 5, 50, 30}, {40, 12, 41, 21}},
        FitCase{"AccentedLetter", Sheet, {55, 2, 70, 30}, {60, 8, 65, 22}},
        FitCase{"TouchingThePictureEdge", Sheet, {240, 0, 255, 20}, {250, 0, 255, 5}},
        FitCase{"OnlyTheInkInsideTheRectangle", Sheet, {5, 12, 20, 30}, {10, 14, 11, 22}},
        FitCase{"LargerThanTheCanvas", Large, {0, 0, 60, 60}, {10, 20, 11, 23}},
        FitCase{"SmallerThanTheCanvas", Small, {0, 0, 120, 120}, {25, 51, 28, 76}},
        FitCase{"AlphaChannel", WithAlpha, {0, 0, 100, 100}, {30, 30, 33, 35}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// Without a drag, the fit works on the rectangle already stored for the selected entry (12) and
// keeps its baseline of 3.
TEST(FitCutToInkStored, FitsTheSelectedCharactersStoredRectangle) {
  Session s(Sheet());
  s.SetEntry(12, UnitRect{55, 2, 70, 30}.ToEntry(3));
  s.logic.SetListIndex(12);
  s.logic.FitCutToInkClicked();
  EXPECT_EQ(s.table.At(12), (UnitRect{60, 8, 65, 22}.ToEntry(3)));
}

// Units 100..140 x 100..150 hold no ink on Sheet. The entry, the shown cut and the history count
// all stay as they were, and only the notice changes.
TEST(FitCutToInkStored, ARectangleWithoutInkIsLeftAloneWithANotice) {
  Session s(Sheet());
  s.logic.SetListIndex(7);
  s.Drag(100, 100, 140, 150);
  const GlyphEntry before = s.table.At(7);
  const RectControl shown = s.logic.Cut().rect;
  const int steps = s.logic.Document().History().count();

  s.logic.FitCutToInkClicked();

  EXPECT_EQ(s.table.At(7), before);
  EXPECT_EQ(s.logic.Cut().rect.Left, shown.Left);
  EXPECT_EQ(s.logic.Cut().rect.Width, shown.Width);
  EXPECT_EQ(s.logic.Document().History().count(), steps);
  EXPECT_TRUE(s.logic.Controls().notice.Visible);
  EXPECT_EQ(s.logic.Controls().notice.Caption, " No ink in the rectangle! ");
}

// A proposal's baseline replaces the entry's (-2 for entry 3). nullopt keeps the stored one (-6
// for entry 4). Both go into one step whose undo text counts the proposals, and one undo restores
// the whole table.
TEST(ApplySlices, StoresEveryProposalAsOneStepWithItsBaselineOrTheKeptOne) {
  Session s(Sheet());
  s.SetEntry(3, GlyphEntry{0.5, 0.5, 4, 4, 9});
  s.SetEntry(4, GlyphEntry{0.25, 0.25, 2, 2, -6});
  const GlyphTable before = s.table;
  const int steps = s.logic.Document().History().count();
  const std::vector<Proposal> proposals = {{3, {10, 10, 11, 22}, std::int16_t{-2}},
                                           {4, {40, 12, 41, 21}, std::nullopt}};

  ApplySlices(s.logic.Document(), proposals);

  EXPECT_EQ(s.table.At(3), (UnitRect{10, 10, 11, 22}.ToEntry(-2)));  // baseline applied
  EXPECT_EQ(s.table.At(4), (UnitRect{40, 12, 41, 21}.ToEntry(-6)));  // baseline kept
  ASSERT_EQ(s.logic.Document().History().count(), steps + 1);
  EXPECT_EQ(s.logic.Document().History().undoText(), QStringLiteral("auto-slice 2 characters"));
  s.logic.UndoClicked();
  EXPECT_EQ(s.table, before);
  s.logic.RedoClicked();
  EXPECT_EQ(s.table.At(3), (UnitRect{10, 10, 11, 22}.ToEntry(-2)));
  EXPECT_EQ(s.table.At(4), (UnitRect{40, 12, 41, 21}.ToEntry(-6)));
}

// An empty proposal list records no step and leaves the document unmodified.
TEST(ApplySlices, NoProposalsIsNoStep) {
  Session s(Sheet());
  const int steps = s.logic.Document().History().count();
  ApplySlices(s.logic.Document(), {});
  EXPECT_EQ(s.logic.Document().History().count(), steps);
  EXPECT_FALSE(s.logic.Document().Modified());
}

// Rectangle 21 lies inside 20, so 35,35 hits both and the smaller one wins. Hits reach one unit
// past the right and bottom edges: 41,41 picks 21 and 61,61 picks 20, but 61.5 misses. The
// selection is reset to 0 before each probe, so a miss shows it stays at 0.
TEST(SelectCutAt, PicksTheSmallestStoredRectangleUnderThePoint) {
  Session s(Sheet());
  s.SetEntry(20, UnitRect{10, 10, 60, 60}.ToEntry());
  s.SetEntry(21, UnitRect{30, 30, 40, 40}.ToEntry());
  struct Probe {
    float x, y;
    int selected;  // -1: nothing there, the selection stays
  };
  const Probe probes[] = {{15, 15, 20}, {35, 35, 21}, {30, 30, 21}, {41, 41, 21},
                          {60, 60, 20}, {61, 61, 20}, {61.5f, 61.5f, -1}, {5, 5, -1}, {200, 200, -1}};
  for (const Probe& p : probes) {
    s.logic.SetListIndex(0);
    EXPECT_EQ(s.logic.SelectCutAt(p.x, p.y), p.selected >= 0) << p.x << "," << p.y;
    EXPECT_EQ(s.logic.Controls().selectedIndex, p.selected >= 0 ? p.selected : 0) << p.x << "," << p.y;
  }
}

// The main window on the offscreen platform over the sheet, with two stored cuts.
class AllCutsOnTheCanvas : public ::testing::Test {
 protected:
  // Members are built in declaration order: session, folder, settings, window. That order makes
  // the temporary folder exist before settings takes a path in it, and settings exist before the
  // window uses it.
  AllCutsOnTheCanvas()
      : session(Sheet()),
        settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
        window(session.logic, settings) {
    window.Start();
  }

  // The canvas draws two pixels per unit after a border of kBorder. Unit 160,110 is pixel
  // kBorder+320, kBorder+220.
  static QPoint CanvasPoint(int x, int y) {
    return {CanvasView::kBorder + 2 * x, CanvasView::kBorder + 2 * y};
  }
  QImage Drawn() const { return window.Canvas()->grab().toImage(); }
  // SyncFromLogic is needed because the entries are changed through the document, not through the
  // window.
  void StoreTwoCuts() {
    session.SetEntry(30, UnitRect{100, 100, 130, 140}.ToEntry());
    session.SetEntry(31, UnitRect{150, 100, 170, 120}.ToEntry());
    window.SyncFromLogic();
  }

  Session session;
  QTemporaryDir folder;
  QSettings settings;
  MainWindow window;
};

// Cut 30 spans 100..130 x 100..140. Point 100,115 lies on its left edge and changes with the
// outline; 115,125 lies inside it and must stay as plain. A second trigger must give back an
// identical image.
TEST_F(AllCutsOnTheCanvas, OffByDefaultAndTheCanvasDrawnAsWithoutIt) {
  EXPECT_FALSE(session.logic.Controls().allCutsShown);
  EXPECT_FALSE(window.Actions().allCuts->isChecked());
  const QImage plain = Drawn();
  StoreTwoCuts();
  EXPECT_EQ(Drawn(), plain);  // stored cuts draw nothing while the view is off

  window.Actions().allCuts->trigger();
  EXPECT_TRUE(session.logic.Controls().allCutsShown);
  const QImage shown = Drawn();
  EXPECT_NE(shown, plain);
  // A faint outline on the rectangle's edge, the picture inside it untouched.
  EXPECT_NE(shown.pixel(CanvasPoint(100, 115)), plain.pixel(CanvasPoint(100, 115)));
  EXPECT_EQ(shown.pixel(CanvasPoint(115, 125)), plain.pixel(CanvasPoint(115, 125)));

  window.Actions().allCuts->trigger();
  EXPECT_EQ(Drawn(), plain);
}

// Point 160,110 lies inside cut 31 (150..170 x 100..120), so the Ctrl+press selects it. The
// following drag must not store a new cut, which the unchanged table shows. Width 20 is 170-150.
TEST_F(AllCutsOnTheCanvas, CtrlPressSelectsADrawnCutAndItsDragCutsNothing) {
  StoreTwoCuts();
  window.Actions().allCuts->trigger();
  const GlyphTable before = session.table;
  CanvasView* canvas = window.Canvas();

  QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier, CanvasPoint(160, 110));
  QTest::mouseMove(canvas, CanvasPoint(165, 115));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ControlModifier, CanvasPoint(165, 115));
  EXPECT_EQ(session.logic.Controls().selectedIndex, 31);
  EXPECT_EQ(session.logic.Cut().rect.Left, 150);  // the selected cut shows
  EXPECT_EQ(session.logic.Cut().rect.Width, 20);
  EXPECT_EQ(session.table, before);

  // Off a drawn rectangle, a Ctrl+press is an ordinary press.
  QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier, CanvasPoint(20, 200));
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ControlModifier, CanvasPoint(20, 200));
  EXPECT_EQ(session.logic.Controls().selectedIndex, 31);
  EXPECT_EQ(session.table, before);
}

// With the view off, even a Ctrl+press inside cut 31 leaves row 5 selected.
TEST_F(AllCutsOnTheCanvas, WithTheViewOffACtrlPressSelectsNothing) {
  StoreTwoCuts();
  window.CharacterList()->setCurrentRow(5);
  QTest::mousePress(window.Canvas(), Qt::LeftButton, Qt::ControlModifier, CanvasPoint(160, 110));
  QTest::mouseRelease(window.Canvas(), Qt::LeftButton, Qt::ControlModifier, CanvasPoint(160, 110));
  EXPECT_EQ(session.logic.Controls().selectedIndex, 5);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  // A widget that was never painted counts 0, because QHash::value returns the default int.
  int Of(QObject* widget) const { return counts_.value(widget); }

 protected:
  // Returns false so every event still reaches its widget; the filter only counts.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++counts_[watched];
    return false;
  }

 private:
  QHash<QObject*, int> counts_;
};

// The first drag and processEvents flush pending paints before the counter is installed, so only
// the move to 35,44 is counted. The cut then spans 20..35 units, hence Width 15.
TEST_F(AllCutsOnTheCanvas, ADragMoveRepaintsOnlyWhatItChanged) {
  StoreTwoCuts();
  window.Actions().allCuts->trigger();
  window.show();
  CanvasView* canvas = window.Canvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, CanvasPoint(20, 30));
  QTest::mouseMove(canvas, CanvasPoint(20, 30));
  QTest::mouseMove(canvas, CanvasPoint(30, 40));
  QApplication::processEvents();
  PaintCounter counter;
  QWidget* unchanged[] = {window.ClientArea(), window.Button(CommandButton::Old),
                          window.Button(CommandButton::New)};
  for (QWidget* widget : unchanged) widget->installEventFilter(&counter);
  canvas->installEventFilter(&counter);

  QTest::mouseMove(canvas, CanvasPoint(35, 44));
  QApplication::processEvents();

  EXPECT_EQ(session.logic.Cut().rect.Width, 15);
  EXPECT_GE(counter.Of(canvas), 1);
  for (QWidget* widget : unchanged) EXPECT_EQ(counter.Of(widget), 0) << widget->metaObject()->className();
  // Releasing ends the drag the test left open.
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, CanvasPoint(35, 44));
}

}  // namespace
}  // namespace tesnik
