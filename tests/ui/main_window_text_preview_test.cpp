// The text preview as the main window drives it: opened from the View menu, placed beside the
// main window, following every edit the edit document announces, and selecting the character
// the user clicks.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main/alignment_panel_view.h"
#include "ui/main/canvas_view.h"
#include "ui/document/edit_document.h"
#include "ui/strings/game_strings_window.h"
#include "ui/main/character_values.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/preview/game_preview_window.h"
#include "ui/preview/game_screen_view.h"
#include "ui/window_placement.h"
#include "ui/main/apply_slices.h"

namespace tesnik {
namespace {

constexpr int kA = 32;
constexpr int kB = 33;
const QRgb kHighlight = qRgb(255, 230, 0);

// Every pixel its own colour, so that any change of a texture rectangle shows.
QImage GradientPicture() {
  QImage picture(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, qRgb(x, y, 128));
  }
  return picture;
}

QRgb At(const QImage& image, QPoint at) { return image.pixel(at) & 0xFFFFFFu; }

// Custom mode with both resolution fields 256 on a 257 x 257 screen: every factor is exactly
// 1, so a glyph is as wide as its record (width + 1) and as high (height + 1). A is 10 x 12,
// B 8 x 12, both standing 12 pixels above the writing position: in a plain string "AB" the
// pen starts at 8, A covers x 8..18 and B 18..26, both y 8..20.
class MainWindowTextPreview : public MainWindowWidgetFixture {
 protected:
  MainWindowTextPreview() : MainWindowWidgetFixture(GradientPicture()) {
    SetEntry(kA, {10 / 255.0, 20 / 255.0, 9, 11, -12});
    SetEntry(kB, {40 / 255.0, 20 / 255.0, 7, 11, -12});
    ParameterTexts texts = logic.Document().Texts();
    texts[static_cast<std::size_t>(ParameterField::Resolution1)] = "256";
    texts[static_cast<std::size_t>(ParameterField::Resolution2)] = "256";
    logic.Document().ChangeTexts(texts, "custom mode");
    logic.Document().MarkSaved("");  // the edit starts here, nothing unsaved
    window.Start();
  }

  // Opens the preview through View > Text preview on the 257 x 257 screen, "AB" its text.
  GamePreviewWindow& OpenPreview() {
    window.Actions().textPreview->trigger();
    GamePreviewWindow* preview = window.TextPreview();
    EXPECT_NE(preview, nullptr);
    preview->ScreenChoice()->setCurrentIndex(kCustomScreenChoice);
    preview->CustomWidth()->setValue(257);
    preview->CustomHeight()->setValue(257);
    preview->SampleText()->setPlainText(QStringLiteral("AB"));
    preview->ZoomChoice()->setCurrentIndex(preview->ZoomChoice()->findText(QStringLiteral("1x")));
    return *preview;
  }

  QImage Rendering() const { return window.TextPreview()->Screen()->ScreenImage(); }

  GameRect Placed(int line, int glyph) const {
    return window.TextPreview()->Logic().LineGlyphs().at(static_cast<std::size_t>(line)).at(static_cast<std::size_t>(glyph)).screen;
  }

  void TypeInto(ParameterField field, const char* text) {
    QLineEdit* edit = window.Field(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }

  void CutOnCanvas(QPoint from, QPoint to) {
    CanvasView* canvas = window.Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, from);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    QTest::mousePress(canvas, Qt::RightButton, {}, to);
    QTest::mouseRelease(canvas, Qt::RightButton, {}, to);
  }
};

TEST_F(MainWindowTextPreview, ViewActionOpensAToolWindowBesideTheMainWindowAndOnScreen) {
  EXPECT_EQ(window.TextPreview(), nullptr);  // made only when first asked for
  GamePreviewWindow& preview = OpenPreview();
  EXPECT_TRUE(preview.isVisible());
  EXPECT_TRUE(preview.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Text preview"));
  EXPECT_EQ(window.Actions().textPreview->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(preview.frameGeometry())) << "the preview opened off the screen";
  // Beside the main window where the screen is wide enough for both; else from the screen's
  // left edge, the main window moved to its right edge (PlaceToolWindow's cases).
  const QRect main = window.frameGeometry();
  if (screen.width() >= main.width() + preview.minimumSizeHint().width() + 16) {
    EXPECT_FALSE(preview.frameGeometry().intersects(main));
  } else {
    EXPECT_EQ(preview.frameGeometry().left(), screen.left());
    EXPECT_EQ(main.right(), screen.right());
  }
}

struct ToolPlacementCase {
  const char* what;
  QRect owner;
  QSize preferred;
  QSize minimum;
  QRect tool;
  QPoint ownerAfter;
};

// On a 1280-pixel screen a centred main window leaves about 280 pixels on each side.
TEST(ToolWindowPlacement, BesideTheOwnerNarrowerOrWithTheOwnerMovedAsideOverItsLeftOnlyWhenTheScreenIsTooSmall) {
  const QRect screen(0, 0, 1280, 1024);
  const ToolPlacementCase cases[] = {
      {"room on the right", {100, 50, 711, 650}, {400, 500}, {300, 200}, {819, 50, 400, 500}, {100, 50}},
      {"narrower on the left", {300, 50, 711, 650}, {300, 500}, {200, 200}, {0, 50, 292, 500}, {300, 50}},
      {"owner moved to the left edge", {284, 50, 711, 650}, {700, 500}, {500, 200}, {719, 50, 561, 500}, {0, 50}},
      {"owner moved to the right edge", {400, 50, 711, 650}, {700, 500}, {500, 200}, {0, 50, 561, 500}, {569, 50}},
      {"screen too small for both: over the owner's left side only", {284, 50, 711, 650}, {700, 500}, {600, 200},
       {0, 50, 700, 500}, {569, 50}},
      {"taller than the screen", {100, 50, 711, 650}, {400, 2000}, {300, 200}, {819, 0, 400, 1024}, {100, 50}},
  };
  for (const ToolPlacementCase& c : cases) {
    const ToolPlacement placed = PlaceToolWindow(c.owner, c.preferred, c.minimum, screen);
    EXPECT_EQ(placed.tool, c.tool) << c.what;
    EXPECT_EQ(placed.owner, c.ownerAfter) << c.what;
    EXPECT_TRUE(screen.contains(placed.tool)) << c.what;
  }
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

// A string chosen in View > Game strings shows in the preview as it was checked: centred on the
// screen's middle, whatever kind the preview showed.
TEST_F(MainWindowTextPreview, AChosenGameStringShowsCentredAsItWasChecked) {
  GamePreviewWindow& preview = OpenPreview();
  preview.KindChoice()->setCurrentIndex(static_cast<int>(GameTextKind::Menu));
  window.Actions().gameStrings->trigger();
  ASSERT_NE(window.GameStrings(), nullptr);
  ASSERT_TRUE(window.GameStrings()->onStringChosen);
  window.GameStrings()->onStringChosen(QStringLiteral("AB"));
  EXPECT_EQ(preview.SampleText()->toPlainText(), QStringLiteral("AB"));
  EXPECT_EQ(preview.Logic().Controls().kind, GameTextKind::Plain);
  EXPECT_EQ(preview.Logic().Controls().alignment, GameAlignment::Centre);
  EXPECT_EQ(preview.KindChoice()->currentText(), QStringLiteral("Centred string"));
}

TEST_F(MainWindowTextPreview, OpensWhereTheUserLeftItInThisRunAndTheNext) {
  GamePreviewWindow& preview = OpenPreview();
  preview.move(20, 30);
  preview.resize(500, 380);
  preview.close();
  window.Actions().textPreview->trigger();
  EXPECT_EQ(window.TextPreview()->pos(), QPoint(20, 30));
  const QRect left = window.TextPreview()->geometry();

  window.close();  // nothing unsaved: the editor ends and keeps the preview's place
  ASSERT_FALSE(window.isVisible());
  MainWindowLogic nextLogic{platform, GradientPicture()};
  nextLogic.Document().ApplyWhole(logic.Document().Snapshot());
  MainWindow next{nextLogic, settings};
  next.Start();
  next.Actions().textPreview->trigger();
  ASSERT_NE(next.TextPreview(), nullptr);
  EXPECT_EQ(next.TextPreview()->geometry(), left);
  EXPECT_EQ(next.TextPreview()->SampleText()->toPlainText(), QStringLiteral("AB"));
}

// Each step is an edit the user makes in the main window or one of its tools; the game screen
// must show it at once. The text is a menu item, so that every field moves or sizes it.
TEST_F(MainWindowTextPreview, RenderingFollowsEveryEditUndoRedoAndLoad) {
  const std::string preset = folder.filePath(QStringLiteral("start.tps")).toStdString();
  platform.SaveChoices.push_back(preset);
  window.Actions().savePresetAs->trigger();
  platform.Pictures["/pictures/block.bmp"] = [] {
    QImage block(256, 256, QImage::Format_RGB32);
    block.fill(Qt::white);
    for (int y = 30; y < 44; ++y) {
      for (int x = 20; x < 31; ++x) block.setPixel(x, y, qRgb(0, 0, 0));
    }
    return block;
  }();
  window.CharacterList()->setCurrentRow(kA);
  OpenPreview().KindChoice()->setCurrentIndex(static_cast<int>(GameTextKind::Menu));

  AlignmentPanelView* panel = window.AlignmentPanel();
  const struct {
    const char* what;
    std::function<void()> edit;
  } steps[] = {
      {"a cut stored on the canvas", [&] { CutOnCanvas(CanvasPoint(12, 22), CanvasPoint(22, 36)); }},
      {"a cut stored in the magnifier",
       [&] {
         logic.Cut().rect.Width += 3;
         logic.Magnifier().ViewPressed(kRightButton, 0, 0, 0);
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
      {"typed values",
       [&] {
         CharacterValues values = ValuesOfEntry(logic.Document(), kA);
         values.height += 4;
         StoreCharacterValues(logic.Document(), logic.SelectedIndex(), values);
       }},
      {"an auto-slice applied", [&] { ApplySlices(logic.Document(), {{kB, {40, 20, 52, 33}, std::nullopt}}); }},
      {"AddPixelsLeft typed", [&] { TypeInto(ParameterField::AddPixelsLeft, "3"); }},
      {"AddPixelsRight typed", [&] { TypeInto(ParameterField::AddPixelsRight, "2"); }},
      {"BaselineAbs typed", [&] { TypeInto(ParameterField::BaselineAbs, "-4"); }},
      {"Spacing typed", [&] { TypeInto(ParameterField::Spacing, "0.1"); }},
      {"Resolution1 typed", [&] { TypeInto(ParameterField::Resolution1, "128"); }},
      {"a picture loaded",
       [&] {
         platform.OpenChoices.push_back("/pictures/block.bmp");
         window.Actions().loadPicture->trigger();
       }},
      {"a cut fitted to the ink",
       [&] {
         logic.Cut().rect = {15, 25, 30, 30};
         window.Actions().fitToInk->trigger();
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

// A hidden preview is not kept up to date edit by edit; shown again, it shows the edit.
TEST_F(MainWindowTextPreview, AHiddenPreviewShowsTheEditsMadeMeanwhileWhenShownAgain) {
  GamePreviewWindow& preview = OpenPreview();
  ASSERT_EQ(Placed(0, 1).left, 18);
  preview.close();
  window.CharacterList()->setCurrentRow(kA);
  CutOnCanvas(CanvasPoint(10, 20), CanvasPoint(25, 32));  // A 15 units wide
  TypeInto(ParameterField::AddPixelsRight, "1");
  window.Actions().textPreview->trigger();
  EXPECT_EQ(Placed(0, 1).left, 8 + table.At(kA).width + 1 + 1);
  EXPECT_GT(Placed(0, 1).left, 18 + 1);
  EXPECT_EQ(Rendering(), [&] {
    preview.AllEntriesChanged();
    return Rendering();
  }());
}

// The region the view repaints on screen.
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

// The view's pixels as the window shows them, kept from earlier paints and moves; a glyph
// that moved but was neither repainted nor moved there shows at its old place.
QImage Shown(QWidget* view) {
  const QPoint at = view->mapTo(view->window(), QPoint(0, 0));
  return view->screen()
      ->grabWindow(view->window()->winId(), at.x(), at.y(), view->width(), view->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

TEST_F(MainWindowTextPreview, AStoredCutShowsTheGlyphsInTheirNewPlaces) {
  GamePreviewWindow& preview = OpenPreview();
  preview.SampleText()->setPlainText(QStringLiteral("AB\nBBBB"));
  GameScreenView* view = preview.Screen();
  window.CharacterList()->setCurrentRow(kA);  // A outlined, one pixel outside it
  QCoreApplication::processEvents();
  const QSize size = view->size();
  ASSERT_EQ(Placed(0, 1).left, 18);

  // A wider cut of A, as high as before, moves B to the right; then a narrower one back.
  for (const bool boxes : {false, true}) {
    preview.ShowBoxes()->setChecked(boxes);
    QCoreApplication::processEvents();
    for (const int right : {22, 17}) {
      PaintedRegion region(view);
      CutOnCanvas(CanvasPoint(10, 20), CanvasPoint(right, 31));
      QCoreApplication::processEvents();
      ASSERT_EQ(view->size(), size);
      EXPECT_EQ(Placed(0, 1).left, right == 22 ? 21 : 16);
      EXPECT_FALSE(region.painted.intersects(QRect(0, Placed(1, 0).top, 257, 1))) << "the line below repainted too";
      EXPECT_EQ(Shown(view), view->grab().toImage().convertToFormat(QImage::Format_RGB32))
          << "boxes " << boxes << ", A to " << right;
    }
  }

  // With B selected, undoing and redoing A's cuts moves the outlines of the Bs along with them.
  preview.SampleText()->setPlainText(QStringLiteral("ABBBBBBBBB\nBBBB"));
  window.CharacterList()->setCurrentRow(kB);
  QCoreApplication::processEvents();
  for (QAction* step : {window.Actions().undo, window.Actions().undo, window.Actions().redo}) {
    step->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(view), view->grab().toImage().convertToFormat(QImage::Format_RGB32)) << step->text().toStdString();
  }
}

// Small text overlaps its glyphs, menus move whole lines as they centre them, compressed text
// squeezes its lines together: after each store the window, painted piece by piece, shows
// what a whole paint shows.
TEST_F(MainWindowTextPreview, EveryKindOfTextIsShownAsDrawnAfterAStore) {
  GamePreviewWindow& preview = OpenPreview();
  GameScreenView* view = preview.Screen();
  window.CharacterList()->setCurrentRow(kA);  // the cuts are stored into A
  struct Case {
    const char* text;
    int kind;  // plain string, menu, compressed text
    bool small;
    const char* spacing;  // 0.03 lays the menu's lines over each other
  };
  for (const Case& c : {Case{"BBABB\nBBBB", 0, true, "0.075"}, Case{"BAB\nAB\nA", 1, false, "0.075"},
                        Case{"AB\nBA\nAB", 2, false, "0.075"}, Case{"ABBB\nBBBB\nBBBB", 1, false, "0.03"},
                        Case{"BABB\nBBBB", 2, true, "0.03"}}) {
    TypeInto(ParameterField::Spacing, c.spacing);
    preview.SampleText()->setPlainText(QString::fromLatin1(c.text));
    preview.KindChoice()->setCurrentIndex(c.kind);
    preview.SmallText()->setChecked(c.small);
    QCoreApplication::processEvents();
    for (const int right : {24, 15, 19}) {
      CutOnCanvas(CanvasPoint(10, 20), CanvasPoint(right, 31));
      QCoreApplication::processEvents();
      EXPECT_EQ(Shown(view), view->grab().toImage().convertToFormat(QImage::Format_RGB32))
          << c.text << " as kind " << c.kind << (c.small ? " small" : "") << ", A to " << right;
    }
  }
}

// Custom mode at 1920 x 1080 with 600 and 800 stretches widths by 2.40 and heights by 1.80;
// Square glyphs sets the fields so that both are 1.80, one step that one Undo takes back.
TEST_F(MainWindowTextPreview, SquareGlyphsSetsTheResolutionFieldsInOneStep) {
  TypeInto(ParameterField::Resolution1, "600");
  TypeInto(ParameterField::Resolution2, "800");
  GamePreviewWindow& preview = OpenPreview();
  preview.ScreenChoice()->setCurrentIndex(0);  // 640 x 480: 639 / 800 and 479 / 600 differ in four places
  EXPECT_EQ(preview.FactorsLabel()->text(), QStringLiteral("x 0.7987, y 0.7983"));
  EXPECT_TRUE(preview.SquareButton()->isEnabled());
  preview.ScreenChoice()->setCurrentIndex(5);  // 1920 x 1080
  EXPECT_EQ(preview.FactorsLabel()->text(), QStringLiteral("x 2.40, y 1.80"));
  ASSERT_TRUE(preview.SquareButton()->isEnabled());

  preview.SquareButton()->click();
  QLineEdit* height = window.Field(ParameterField::Resolution1);
  QLineEdit* width = window.Field(ParameterField::Resolution2);
  EXPECT_EQ(height->text(), QStringLiteral("600"));
  EXPECT_TRUE(width->text().startsWith(QStringLiteral("1067."))) << width->text().toStdString();  // 1919 x 600 / 1079
  EXPECT_EQ(Texts().Resolution2, width->text().toStdString());
  EXPECT_EQ(preview.FactorsLabel()->text(), QStringLiteral("x 1.80, y 1.80"));
  const GameFont& font = preview.Logic().Layout()->Font();
  EXPECT_EQ(font.WidthScale(), font.HeightScale());
  EXPECT_FALSE(preview.SquareButton()->isEnabled()) << "square already";
  EXPECT_EQ(window.Actions().undo->text(), QStringLiteral("&Undo square glyphs"));

  window.Actions().undo->trigger();
  EXPECT_EQ(height->text(), QStringLiteral("600"));
  EXPECT_EQ(width->text(), QStringLiteral("800"));
  EXPECT_EQ(preview.FactorsLabel()->text(), QStringLiteral("x 2.40, y 1.80"));

  // Legacy mode's fields are the game's own 240 and 512: nothing to square.
  TypeInto(ParameterField::Resolution1, "240");
  TypeInto(ParameterField::Resolution2, "512");
  window.CharacterList()->setFocus();
  EXPECT_EQ(preview.FactorsLabel()->text(), QStringLiteral("x 3.75, y 4.50"));
  EXPECT_FALSE(preview.SquareButton()->isEnabled());
}

TEST_F(MainWindowTextPreview, AClickOnAGlyphSelectsItsCharacterWhichIsHighlighted) {
  GamePreviewWindow& preview = OpenPreview();
  GameScreenView* view = preview.Screen();
  const GameRect b = Placed(0, 1);
  ASSERT_EQ(b.left, 18);
  ASSERT_EQ(b.top, 8);
  const QPoint bCentre(22, 14);
  // The outline's left edge, one pixel left of the glyph (over the last column of A).
  const QPoint bEdge(b.left - 1, bCentre.y());
  EXPECT_NE(At(view->grab().toImage(), bEdge), kHighlight & 0xFFFFFFu);

  QTest::mouseClick(view, Qt::LeftButton, {}, bCentre);
  EXPECT_EQ(logic.Controls().selectedIndex, kB);
  EXPECT_EQ(window.CharacterList()->currentRow(), kB);
  EXPECT_EQ(logic.Cut().rect.Left, 40);  // its cut shows on the canvas
  EXPECT_EQ(At(view->grab().toImage(), bEdge), kHighlight & 0xFFFFFFu);

  window.CharacterList()->setCurrentRow(kA);  // the outline follows the list too
  EXPECT_NE(At(view->grab().toImage(), bEdge), kHighlight & 0xFFFFFFu);
}

}  // namespace
}  // namespace tesnik
