// The text preview on the game's model: the screen and mode, the three kinds of text, colours
// and small text, the lists, Save image..., clicks, and what a change draws again.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "tests/game/game_test_fonts.h"
#include "tests/ui/fake_platform.h"
#include "ui/preview/game_preview_window.h"
#include "ui/preview/game_screen_view.h"

namespace tesnik {
namespace {

using game_test::Record;

constexpr int kA = 32;
constexpr int kB = 33;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// 256 x 256 pixels, one per texel: the left half red, the right half blue.
QImage HalvesPicture() {
  QImage picture(256, 256, QImage::Format_RGB32);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, x < 128 ? kRed : kBlue);
  }
  return picture;
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

void ChooseZoom(GamePreviewWindow& window, const QString& zoom) {
  // Fit's text names the zoom in use: "Fit (2x)".
  const int choice = zoom == QStringLiteral("Fit") ? 0 : window.ZoomChoice()->findText(zoom);
  ASSERT_GE(choice, 0) << zoom.toStdString();
  window.ZoomChoice()->setCurrentIndex(choice);
}

// A screen of 257 x 257 with both resolution fields 256: every factor is exactly 1, so the
// game's sizes are the records' own. A is 8 x 6 from the red half, B 4 x 6 from the blue
// half, both standing 6 pixels above the writing position.
class GamePreviewWindowTest : public ::testing::Test {
 protected:
  GamePreviewWindowTest() {
    table.Set(kA, Record(8, 6, -6, 0, 0));
    table.Set(kB, Record(4, 6, -6, 128, 0));
    state.Resolution1 = "256";
    state.Resolution2 = "256";
  }

  std::unique_ptr<GamePreviewWindow> Open(const QString& text) {
    auto window = std::make_unique<GamePreviewWindow>(table, state, settings, platform);
    window->SetPicture(HalvesPicture());
    window->ScreenChoice()->setCurrentIndex(kCustomScreenChoice);
    window->CustomWidth()->setValue(257);
    window->CustomHeight()->setValue(257);
    window->SampleText()->setPlainText(text);
    ChooseZoom(*window, QStringLiteral("1x"));  // one widget pixel per game pixel
    window->show();
    QApplication::processEvents();
    return window;
  }

  // The first glyph of a line, where the game draws it.
  static GameRect FirstGlyph(const GamePreviewWindow& window, int line) {
    return window.Logic().LineGlyphs().at(static_cast<std::size_t>(line)).at(0).screen;
  }

  QTemporaryDir folder;
  QSettings settings{folder.filePath(QStringLiteral("tesnik.ini")), QSettings::IniFormat};
  testing::FakePlatform platform;
  GlyphTable table;
  ParameterTexts state;
};

TEST_F(GamePreviewWindowTest, TheScreenChoiceSizesTheScreenAndTheModeShowsItsFactors) {
  ParameterTexts legacy;
  GamePreviewWindow window(table, legacy, settings, platform);
  EXPECT_EQ(window.ScreenChoice()->currentText(), QStringLiteral("640 \u00d7 480"));
  EXPECT_EQ(window.Screen()->ScreenImage().size(), QSize(640, 480));
  EXPECT_FALSE(window.CustomWidth()->isEnabled());
  // 479 / 240 and 639 / 512.
  EXPECT_EQ(window.ModeLabel()->text(), QStringLiteral("Legacy mode (240, 512): heights \u00d7 1.9958, widths \u00d7 1.2480"));

  window.ScreenChoice()->setCurrentIndex(5);
  EXPECT_EQ(window.Screen()->ScreenImage().size(), QSize(1920, 1080));
  ChooseZoom(window, QStringLiteral("2x"));
  EXPECT_EQ(window.Screen()->size(), QSize(3840, 2160));

  window.ScreenChoice()->setCurrentIndex(kCustomScreenChoice);
  EXPECT_TRUE(window.CustomWidth()->isEnabled());
  window.CustomWidth()->setValue(300);
  window.CustomHeight()->setValue(200);
  EXPECT_EQ(window.Screen()->ScreenImage().size(), QSize(300, 200));

  legacy.Resolution1 = "199";
  legacy.Resolution2 = "299";
  window.TextsChanged();
  EXPECT_EQ(window.ModeLabel()->text(), QStringLiteral("Custom mode (199, 299): heights \u00d7 1.0000, widths \u00d7 1.0000"));
}

// The greyed size fields show the listed screen chosen, never another; Custom starts from the
// size they show, and a custom size chosen before gives way to the next listed screen's.
TEST_F(GamePreviewWindowTest, TheCustomSizeFieldsShowTheChosenScreen) {
  GamePreviewWindow window(table, state, settings, platform);
  std::vector<GameScreen> announced;
  window.onScreenChanged = [&announced](GameScreen screen) { announced.push_back(screen); };
  window.ScreenChoice()->setCurrentIndex(kCustomScreenChoice);
  window.CustomWidth()->setValue(300);
  window.CustomHeight()->setValue(200);
  const auto fields = [&window] { return QSize(window.CustomWidth()->value(), window.CustomHeight()->value()); };
  const int choices[] = {5, 0, 3, 1, 5};
  for (const int choice : choices) {
    const GameScreen listed = kPreviewScreens[static_cast<std::size_t>(choice)];
    const QSize size(listed.width, listed.height);
    window.ScreenChoice()->setCurrentIndex(choice);
    EXPECT_EQ(fields(), size) << choice;
    EXPECT_FALSE(window.CustomWidth()->isEnabled()) << choice;
    EXPECT_EQ(window.Screen()->ScreenImage().size(), size) << choice;

    announced.clear();
    window.ScreenChoice()->setCurrentIndex(kCustomScreenChoice);
    EXPECT_TRUE(window.CustomWidth()->isEnabled()) << choice;
    EXPECT_EQ(fields(), size) << choice;
    EXPECT_EQ(window.Screen()->ScreenImage().size(), size) << choice;
    // One announcement of the same screen: the fields' new values asked nothing of their own.
    EXPECT_EQ(announced, (std::vector<GameScreen>{listed})) << choice;
    window.ScreenChoice()->setCurrentIndex(choice);
  }
}

TEST_F(GamePreviewWindowTest, EachKindOfTextIsPlacedAsTheGamePlacesIt) {
  struct Case {
    int kind;
    GameRect line0;
    GameRect line1;
  };
  // font_height is trunc(0.075 x 256) = 19. Plain: the pen at 8, the highest glyph 8 down,
  // the next line 6 + 2 lower. Menu: centred on 128, the items at 256 - 2 x 19 and 256 - 19.
  // Compressed: x = 128 / 4, items at 15 and 34, every y times 0.75.
  const std::vector<Case> cases = {
      {0, {8, 8, 16, 14}, {8, 16, 16, 22}},
      {1, {124, 212, 132, 218}, {124, 231, 132, 237}},
      {2, {32, 6, 40, 11}, {32, 21, 40, 25}},
  };
  auto window = Open(QStringLiteral("A\nA"));
  for (const Case& c : cases) {
    window->KindChoice()->setCurrentIndex(c.kind);
    EXPECT_EQ(FirstGlyph(*window, 0), c.line0) << "kind " << c.kind;
    EXPECT_EQ(FirstGlyph(*window, 1), c.line1) << "kind " << c.kind;
  }
  // The screen shows the menu's last item where it is placed.
  window->KindChoice()->setCurrentIndex(1);
  EXPECT_EQ(At(window->Screen()->ScreenImage(), 124, 231), kRed & 0xFFFFFFu);
}

TEST_F(GamePreviewWindowTest, AColourSwatchShadesTheGlyphsAndSmallTextNarrowsTheirAdvance) {
  auto window = Open(QStringLiteral("AB"));
  const auto screen = [&window] { return window->Screen()->ScreenImage(); };
  EXPECT_EQ(At(screen(), 16, 10), kBlue & 0xFFFFFFu);  // colour 0: the texel as it is
  EXPECT_EQ(FirstGlyph(*window, 0).left, 8);

  // Colour 3 has no blue at any step: the blue glyph turns black.
  window->ColourSwatch(3)->click();
  EXPECT_EQ(window->Logic().Controls().colour, 3);
  EXPECT_TRUE(window->ColourSwatch(3)->isChecked());
  EXPECT_FALSE(window->ColourSwatch(0)->isChecked());
  EXPECT_EQ(At(screen(), 16, 10), 0u);

  // Small text: A advances 8 - 8 / 4 = 6, so B starts at 14.
  window->SmallText()->setChecked(true);
  EXPECT_EQ(window->Logic().LineGlyphs()[0][1].screen.left, 14);
  // A colour byte inside the text switches the colour from there on.
  window->SmallText()->setChecked(false);
  window->ColourSwatch(0)->click();
  window->SampleText()->setPlainText(QStringLiteral("A{Colour 3}B"));
  EXPECT_EQ(At(screen(), 16, 10), 0u);
  EXPECT_EQ(At(screen(), 8, 10), kRed & 0xFFFFFFu);
}

TEST_F(GamePreviewWindowTest, ListsWhatTheGameCannotShowAndARefusedTable) {
  auto window = Open(QStringLiteral("A"));
  EXPECT_FALSE(window->Lists()->isVisibleTo(window.get()));

  // U+20AC has no byte, C is not cut, æ (145) has no accent pair the game can draw, and the
  // blank line has nothing the game measures.
  window->SampleText()->setPlainText(QStringLiteral("A\u20ACC\u00E6\n \nA"));
  const GamePreviewControls& c = window->Logic().Controls();
  EXPECT_EQ(c.notInTable, (std::vector<std::string>{"\u20AC"}));
  EXPECT_EQ(c.notCut, (std::vector<int>{34}));
  EXPECT_EQ(c.undrawableCodes, (std::vector<std::uint8_t>{145}));
  EXPECT_EQ(c.linesWithoutGlyph, (std::vector<int>{1}));
  EXPECT_TRUE(window->Lists()->isVisibleTo(window.get()));
  EXPECT_EQ(window->Lists()->text(),
            QStringLiteral("Characters not in the table: \u20AC in line 1\nEntries not cut: C in line 1\nCodes the game cannot draw: 145 in line 1 (the hatched gaps: the "
                           "game's text routine (PrintString) draws a record from outside the table there and moves "
                           "the rest of the line by its width)\n"
                           "Lines without a glyph:\n"
                           "  line 2: only blanks: drawn about 1024 pixels up, and the lines after it about 2048"));

  // A field the patch refuses: the reason is shown, the screen stays empty, nothing breaks.
  state.Resolution1 = "not a number";
  window->TextsChanged();
  EXPECT_FALSE(window->Logic().Controls().failure.empty());
  EXPECT_TRUE(window->Lists()->text().startsWith(QStringLiteral("The patch refuses this table: ")));
  EXPECT_EQ(At(window->Screen()->ScreenImage(), 10, 10), GameScreenView::kGround.rgb() & 0xFFFFFFu);
  EXPECT_FALSE(window->Logic().Layout().has_value());
  state.Resolution1 = "256";
  window->TextsChanged();
  EXPECT_TRUE(window->Logic().Controls().failure.empty());
  EXPECT_EQ(At(window->Screen()->ScreenImage(), 10, 10), kRed & 0xFFFFFFu);
}

// æ (145) has a blank pair: the game draws a record from outside the table. The preview moves
// the pen by a blank and hatches the gap on the widget, never in the game's screen.
TEST_F(GamePreviewWindowTest, ACodeTheGameCannotDrawLeavesAMarkedGap) {
  auto window = Open(QStringLiteral("A\u00E6A"));
  const int blank = window->Logic().Layout()->Font().BlankWidth();
  ASSERT_GT(blank, 2);
  EXPECT_EQ(window->Logic().LineGlyphs()[0][1].screen.left, 16 + blank);
  ASSERT_EQ(window->Logic().LineGaps()[0].size(), 1u);
  const GameRect gap = window->Logic().LineGaps()[0][0].screen;
  EXPECT_EQ(gap.left, 16);
  EXPECT_EQ(gap.right, 16 + blank);
  const QImage shown = window->Screen()->grab().toImage();
  EXPECT_EQ(shown.pixel(gap.left, gap.top) & 0xFFFFFFu, qRgb(255, 60, 60) & 0xFFFFFFu);
  EXPECT_EQ(At(window->Screen()->ScreenImage(), gap.left, gap.top), GameScreenView::kGround.rgb() & 0xFFFFFFu);
  // A wider A (10 pixels) moves the gap, and the widget draws it again where it went.
  table.At(kA) = Record(10, 6, -6, 0, 0);
  window->EntryChanged(kA);
  QApplication::processEvents();
  EXPECT_EQ(window->Logic().LineGaps()[0][0].screen.left, 18);
  const QImage moved = window->Screen()->grab().toImage();
  EXPECT_EQ(moved.pixel(18 + blank - 1, gap.top) & 0xFFFFFFu, qRgb(255, 60, 60) & 0xFFFFFFu);
}

TEST_F(GamePreviewWindowTest, SaveImageWritesTheGameScreenOnePixelPerGamePixel) {
  auto window = Open(QStringLiteral("AB"));
  ChooseZoom(*window, QStringLiteral("3x"));  // the zoom does not change what is saved
  window->ShowBoxes()->setChecked(true);     // nor do the boxes
  const QString chosen = folder.filePath(QStringLiteral("screen"));
  platform.SaveChoices.push_back(chosen.toStdString());
  window->SaveImageButton()->click();
  ASSERT_EQ(platform.SaveRequests.size(), 1u);
  EXPECT_EQ(platform.SaveRequests[0].title, "Save image");
  EXPECT_EQ(platform.SaveRequests[0].filter, "PNG image|*.png");
  EXPECT_TRUE(platform.Messages.empty());
  const QImage saved(chosen + QStringLiteral(".png"));
  ASSERT_FALSE(saved.isNull());
  ASSERT_EQ(saved.size(), QSize(257, 257));
  const QRgb ground = GameScreenView::kGround.rgb() & 0xFFFFFFu;
  // A on x 8..15, B on 16..19, both on y 8..13.
  struct Pixel {
    int x, y;
    QRgb rgb;
  };
  for (const Pixel& p : std::vector<Pixel>{{8, 8, kRed & 0xFFFFFFu}, {15, 13, kRed & 0xFFFFFFu},
                                           {16, 8, kBlue & 0xFFFFFFu}, {19, 13, kBlue & 0xFFFFFFu},
                                           {7, 8, ground}, {8, 7, ground}, {20, 8, ground}, {8, 14, ground}}) {
    EXPECT_EQ(At(saved, p.x, p.y), p.rgb) << p.x << ", " << p.y;
  }
}

TEST_F(GamePreviewWindowTest, SaveImageCancelledWritesNothingAndAFailureNamesTheFile) {
  auto window = Open(QStringLiteral("AB"));
  window->SaveImageButton()->click();  // the dialog cancelled
  EXPECT_EQ(platform.SaveRequests.size(), 1u);
  EXPECT_TRUE(platform.Messages.empty());

  const std::string missing = testing::NativePath(folder.filePath(QStringLiteral("gone/screen.png")).toStdString());
  platform.SaveChoices.push_back(missing);
  window->SaveImageButton()->click();
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_TRUE(platform.Messages[0].text.starts_with("The image could not be saved to " + missing + ".\n\n"))
      << platform.Messages[0].text;
  EXPECT_EQ(platform.Messages[0].title, "Save image");
  EXPECT_EQ(platform.Messages[0].icon, MessageIcon::Warning);
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("gone"))));
}

TEST_F(GamePreviewWindowTest, AClickSelectsTheGlyphsEntryAndTheSelectionIsOutlined) {
  auto window = Open(QStringLiteral("AB"));
  std::vector<int> clicked;
  window->onGlyphClicked = [&clicked](int entry) { clicked.push_back(entry); };
  GameScreenView* view = window->Screen();
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 10));   // A
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 10));   // the ground
  QTest::mouseClick(view, Qt::RightButton, {}, QPoint(17, 10));  // B, not with the left button
  ChooseZoom(*window, QStringLiteral("2x"));
  QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(34, 18));  // B at 2x
  EXPECT_EQ(clicked, (std::vector<int>{kA, kB}));

  ChooseZoom(*window, QStringLiteral("1x"));
  window->SetSelectedEntry(kA);
  // A covers x 8..15 and y 8..13: its outline runs one pixel outside it on every side, and
  // with Show boxes its box runs along its own edge pixels. B, drawn after it from x 16 on,
  // boxes its own left edge over A's outline.
  const QRgb outline = qRgb(255, 230, 0) & 0xFFFFFFu;
  const QRgb box = qRgb(0, 200, 255) & 0xFFFFFFu;
  const QRgb red = kRed & 0xFFFFFFu;
  const QRgb blue = kBlue & 0xFFFFFFu;
  struct Pixel {
    int x, y;
    QRgb selected;  // without boxes
    QRgb boxed;     // with them
  };
  const std::vector<Pixel> pixels = {
      {7, 10, outline, outline}, {16, 10, outline, box},     {10, 7, outline, outline},
      {10, 14, outline, outline}, {7, 7, outline, outline},   {16, 14, outline, outline},
      {8, 10, red, box},          {15, 10, red, box},          {10, 8, red, box},
      {10, 13, red, box},         {10, 10, red, red},          {18, 10, blue, blue}};
  for (const bool boxes : {false, true}) {
    window->ShowBoxes()->setChecked(boxes);
    const QImage shown = view->grab().toImage();
    for (const Pixel& p : pixels) EXPECT_EQ(At(shown, p.x, p.y), boxes ? p.boxed : p.selected) << p.x << ", " << p.y;
  }
}

// Records the regions the view is asked to paint.
class PaintRecorder : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

TEST_F(GamePreviewWindowTest, AChangedEntryRedrawsOnlyTheLinesThatDrawIt) {
  auto window = Open(QStringLiteral("AA\nB\nAA"));
  GameScreenView* view = window->Screen();
  PaintRecorder recorder;
  view->installEventFilter(&recorder);
  const GameRect middle = window->Logic().LineBounds()[1];

  table.At(kB).x = 0;  // a store that moves B's texture into the red half
  window->EntryChanged(kB);
  QApplication::processEvents();
  view->removeEventFilter(&recorder);
  ASSERT_FALSE(recorder.painted.isEmpty());
  const QRect allowed =
      QRect(QPoint(middle.left, middle.top), QPoint(middle.right - 1, middle.bottom - 1)).adjusted(-1, -1, 1, 1);
  EXPECT_TRUE(allowed.contains(recorder.painted.boundingRect()));
  EXPECT_EQ(At(view->ScreenImage(), FirstGlyph(*window, 1).left, FirstGlyph(*window, 1).top), kRed & 0xFFFFFFu);

  // In the middle of a line, only the glyphs from the changed one on are drawn again.
  window->SampleText()->setPlainText(QStringLiteral("AAB\nA"));
  QApplication::processEvents();
  recorder.painted = QRegion();
  view->installEventFilter(&recorder);
  table.At(kB).x = 128 / 255.0;
  window->EntryChanged(kB);
  QApplication::processEvents();
  view->removeEventFilter(&recorder);
  ASSERT_FALSE(recorder.painted.isEmpty());
  EXPECT_GE(recorder.painted.boundingRect().left(), 24 - 1);  // B starts at 8 + 8 + 8
  EXPECT_EQ(At(view->ScreenImage(), 24, 10), kBlue & 0xFFFFFFu);
  window->SampleText()->setPlainText(QStringLiteral("AA\nB\nAA"));
  QApplication::processEvents();

  // A taller B moves the line below it as well.
  recorder.painted = QRegion();
  view->installEventFilter(&recorder);
  table.At(kB).height = 9;
  window->EntryChanged(kB);
  QApplication::processEvents();
  view->removeEventFilter(&recorder);
  EXPECT_TRUE(recorder.painted.intersects(QRect(8, FirstGlyph(*window, 2).top, 16, 1)));
  EXPECT_FALSE(recorder.painted.intersects(QRect(0, 0, 257, 14)));  // the first line stays
}

TEST_F(GamePreviewWindowTest, AChangedSpacingMovesTheMenuItemsAtOnce) {
  auto window = Open(QStringLiteral("A\nA"));
  window->KindChoice()->setCurrentIndex(1);
  EXPECT_EQ(FirstGlyph(*window, 0).top, 212);
  state.Spacing = "0.1";  // font_height 25: the items at 256 - 50 and 256 - 25
  window->TextsChanged();
  EXPECT_EQ(FirstGlyph(*window, 0).top, 200);
  EXPECT_EQ(FirstGlyph(*window, 1).top, 225);
  const QImage screen = window->Screen()->ScreenImage();
  EXPECT_EQ(At(screen, 124, 200), kRed & 0xFFFFFFu);
  EXPECT_EQ(At(screen, 124, 212), GameScreenView::kGround.rgb() & 0xFFFFFFu);

  // The compressed factor moves compressed text the same way.
  window->KindChoice()->setCurrentIndex(2);
  const int top = FirstGlyph(*window, 1).top;
  state.SquashedTextFactor = "1";
  window->TextsChanged();
  EXPECT_GT(FirstGlyph(*window, 1).top, top);
}

// Each line the game draws out of sight is named with what it holds and where it goes.
TEST_F(GamePreviewWindowTest, TheListsNameEachLineAndWhy) {
  for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
    if (entry != kA && entry != kB) table.Set(entry, Record(8, 6, -5));  // every glyph cut
  }
  struct Case {
    int kind;
    int width;  // of the screen; 257 keeps every factor 1
    QString text;
    QString lists;
  };
  const QString withoutGlyph = QStringLiteral("Lines without a glyph:\n  ");
  const Case cases[] = {
      {0, 257, QStringLiteral("A\n\u00E9"),
       withoutGlyph + "line 2: only letters the game does not measure (bytes 128 to 255): drawn about 1024 pixels up"},
      {0, 257, QStringLiteral("\nA"), withoutGlyph + "line 1: empty: the lines after it are drawn about 1024 pixels up"},
      {0, 257, QStringLiteral("A\n{Colour 3} \u00E9\n\nA"),
       withoutGlyph + "line 2: only blanks, colour codes and letters the game does not measure (bytes 128 to 255): "
                      "drawn about 1024 pixels up, the lines after it too"},
      // 33 glyphs of 8 from x = 8 end at 272.
      {0, 257, QString(33, QLatin1Char('A')),
       QStringLiteral("line 1 is 264 pixels wide on a 257-pixel screen; left-aligned text loses 15 pixels on the right")},
      // A menu item of 89 A is 712 wide, centred on 320: -36 to 676.
      {1, 640, QStringLiteral("A\nA\n") + QString(89, QLatin1Char('A')),
       QStringLiteral("line 3 is 712 pixels wide on a 640-pixel screen; centred text loses 36 pixels on each side")},
      // 41 A centred on 128 run from -36 to 292.
      {1, 257, QString(41, QLatin1Char('A')),
       QStringLiteral("line 1 is 328 pixels wide on a 257-pixel screen; centred text loses 36 pixels on the left and "
                      "35 on the right")},
      // Centred as the game centres its strings: A and B measure 12, so the pen starts at
      // 128 - 6 = 122; each é draws e (8) and its accent from 1 to 9 past its pen, but adds no
      // length: 12 + 19 x 8 + 9 = 173 pixels drawn, to 295.
      {3, 257, QStringLiteral("AB") + QString(20, QChar(0xE9)),
       QStringLiteral("line 1 measures 12 pixels, drawn 173 wide from x 122 on a 257-pixel screen; centred text "
                      "loses 38 pixels on the right")},
      {0, 257, (QString(33, QLatin1Char('A')) + QLatin1Char('\n')).repeated(9) + QStringLiteral("A"),
       QStringLiteral("line 1 is 264 pixels wide on a 257-pixel screen; left-aligned text loses 15 pixels on the right\n")
               .repeated(8)
               .replace(QStringLiteral("line 1"), QStringLiteral("line %1")) +
           QStringLiteral("and 1 more line")},
  };
  auto window = Open(QStringLiteral("A"));
  for (const Case& c : cases) {
    // A hair above 1 keeps the factors whole on the 640 x 480 screen.
    state.Resolution1 = c.width == 640 ? "478.99" : "256";
    state.Resolution2 = c.width == 640 ? "638.99" : "256";
    window->CustomWidth()->setValue(c.width);
    window->CustomHeight()->setValue(c.width == 640 ? 480 : 257);
    window->TextsChanged();
    window->KindChoice()->setCurrentIndex(c.kind);
    window->SampleText()->setPlainText(c.text);
    QString expected = c.lists;
    for (int line = 1; expected.contains(QStringLiteral("line %1")); ++line) {
      expected.replace(expected.indexOf(QStringLiteral("line %1")), 7, QStringLiteral("line %1").arg(line));
    }
    EXPECT_EQ(window->Lists()->text().toStdString(), expected.toStdString()) << c.text.left(20).toStdString();
  }
}

// A store that only changes how much the sides cut off says so once the stores pause.
TEST_F(GamePreviewWindowTest, ACutOffLinesNewWidthIsShownOnceTheStoresPause) {
  auto window = Open(QString(33, QLatin1Char('A')));
  const QString before =
      QStringLiteral("line 1 is 264 pixels wide on a 257-pixel screen; left-aligned text loses 15 pixels on the right");
  ASSERT_EQ(window->Lists()->text(), before);
  table.At(kA).width = 8;  // 9 pixels: 33 of them from x = 8 end at 305
  window->EntryChanged(kA);
  EXPECT_EQ(window->Lists()->text(), before);
  const QString after =
      QStringLiteral("line 1 is 297 pixels wide on a 257-pixel screen; left-aligned text loses 48 pixels on the right");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Lists()->text() == after; }, 2000))
      << window->Lists()->text().toStdString();
  // Any other finding is shown at once.
  window->SampleText()->setPlainText(QStringLiteral("A\u20AC"));
  EXPECT_EQ(window->Lists()->text(), QStringLiteral("Characters not in the table: \u20AC in line 1"));
}

// The other lists say which lines each of their items stands in.
TEST_F(GamePreviewWindowTest, TheOtherListsNameTheLinesOfEachItem) {
  const QString gaps = QStringLiteral(" (the hatched gaps: the game's text routine (PrintString) draws a record from "
                                      "outside the table there and moves the rest of the line by its width)");
  const struct {
    QString text;
    QString lists;
  } cases[] = {
      {QStringLiteral("A\nC\u20AC\nA\n\u20AC"),
       QStringLiteral("Characters not in the table: \u20AC in lines 2 and 4\nEntries not cut: C in line 2")},
      {QStringLiteral("C\nD\nC\nC\nC\nC\nC\nC"),
       QStringLiteral("Entries not cut: C in lines 1, 3, 4, 5, 6 and 2 more, D in line 2")},
      {QStringLiteral("\u00E6A\nA\nA\u00E6"), QStringLiteral("Codes the game cannot draw: 145 in lines 1 and 3") + gaps},
  };
  auto window = Open(QStringLiteral("A"));
  for (const auto& c : cases) {
    window->SampleText()->setPlainText(c.text);
    EXPECT_EQ(window->Lists()->text().toStdString(), c.lists.toStdString());
  }
}

// Fit shows the whole screen, whatever its size, smoothly below 1x; 1/2x halves it.
TEST_F(GamePreviewWindowTest, FitShowsTheWholeScreenAndHalfHalvesIt) {
  auto window = Open(QStringLiteral("AB"));
  window->resize(700, 640);
  window->ScreenChoice()->setCurrentIndex(5);  // 1920 x 1080
  ChooseZoom(*window, QStringLiteral("Fit"));
  QApplication::processEvents();
  GameScreenView* view = window->Screen();
  const QSize room = window->ScreenArea()->viewport()->size();
  EXPECT_LT(view->Scale(), 1.0);
  EXPECT_LE(view->width(), room.width());
  EXPECT_LE(view->height(), room.height());
  EXPECT_EQ(view->width(), room.width()) << "the screen is wider than high: its width fills the window";
  EXPECT_NEAR(view->height(), room.width() * 1080.0 / 1920.0, 1.0);

  // Smooth: the scaled glyphs' edges blend red, blue and the ground.
  const QRgb ground = GameScreenView::kGround.rgb() & 0xFFFFFFu;
  const auto blends = [&](const QImage& shown) {
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb rgb = At(shown, x, y);
        if (rgb != (kRed & 0xFFFFFFu) && rgb != (kBlue & 0xFFFFFFu) && rgb != ground) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(blends(view->grab().toImage()));

  // The window grows: Fit draws the screen larger.
  const int fitted = view->width();
  window->resize(900, 800);
  QApplication::processEvents();
  EXPECT_GT(view->width(), fitted);

  ChooseZoom(*window, QStringLiteral("1/2x"));
  EXPECT_EQ(view->size(), QSize(960, 540));
  EXPECT_DOUBLE_EQ(view->Scale(), 0.5);
  // A covers x 8 to 67 and y 8 to 33: its middle at half the place.
  EXPECT_EQ(At(view->grab().toImage(), 19, 10), kRed & 0xFFFFFFu);
  ChooseZoom(*window, QStringLiteral("1/4x"));
  EXPECT_EQ(view->size(), QSize(480, 270));
  ChooseZoom(*window, QStringLiteral("2x"));
  EXPECT_FALSE(blends(view->grab(QRect(0, 0, 200, 100)).toImage())) << "whole zooms show game pixels as they are";
}

// At and above 1x Fit takes the largest whole zoom that shows the whole screen: each game pixel
// a square of whole pixels, however much room is left over.
TEST_F(GamePreviewWindowTest, FitDrawsGamePixelsAsWholeSquaresFrom1xUp) {
  auto window = Open(QStringLiteral("AB"));
  ChooseZoom(*window, QStringLiteral("Fit"));
  for (const QSize& size : {QSize(900, 800), QSize(700, 640), QSize(1200, 1100)}) {
    window->resize(size);
    QApplication::processEvents();
    const QSize room = window->ScreenArea()->viewport()->size();
    const int whole = std::min(std::min(room.width(), room.height()) / 257, GameScreenView::kLargestZoom);
    ASSERT_GE(whole, 1) << size.width();
    EXPECT_EQ(window->Screen()->Scale(), whole) << size.width();
    EXPECT_EQ(window->Screen()->size(), QSize(257, 257) * whole);
    EXPECT_EQ(window->ZoomChoice()->currentText(), QStringLiteral("Fit (%1x)").arg(whole));
  }
}

// Made small, the window keeps every control whole: no caption cut short, the mode's sentence
// wrapped across the window rather than a column of one word a line.
TEST_F(GamePreviewWindowTest, ASmallWindowKeepsEveryControlReadable) {
  auto window = Open(QStringLiteral("AB"));
  window->resize(520, 460);
  QApplication::processEvents();
  const std::pair<const char*, QWidget*> controls[] = {
      {"screen", window->ScreenChoice()}, {"width", window->CustomWidth()},   {"height", window->CustomHeight()},
      {"factors", window->FactorsLabel()}, {"square", window->SquareButton()}, {"kind", window->KindChoice()},
      {"small", window->SmallText()},      {"zoom", window->ZoomChoice()},     {"boxes", window->ShowBoxes()},
      {"save", window->SaveImageButton()}};
  for (const auto& [name, control] : controls) {
    EXPECT_GE(control->width(), control->sizeHint().width()) << name;
  }
  QLabel* mode = window->ModeLabel();
  EXPECT_LE(mode->height(), 3 * mode->fontMetrics().lineSpacing() + 2) << mode->text().toStdString();
}

TEST_F(GamePreviewWindowTest, OpensLargeEnoughToShowThe640By480ScreenAt1x) {
  settings.setValue(GamePreviewWindow::kTextKey, QStringLiteral("AB"));  // nothing listed
  GamePreviewWindow window(table, state, settings, platform);
  EXPECT_EQ(window.ZoomChoice()->currentIndex(), 0);
  window.resize(window.OpeningSize(QSize(1920, 1080)));
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.Screen()->size(), QSize(640, 480));
  EXPECT_EQ(window.Screen()->Scale(), 1.0);
  EXPECT_EQ(window.ZoomChoice()->currentText(), QStringLiteral("Fit (1x)"));

  // A small desktop: the window stays on it and shows the screen whole, smaller.
  const QSize small = window.OpeningSize(QSize(700, 500));
  EXPECT_LE(small.width(), 700);
  EXPECT_LE(small.height(), 500);
  window.resize(small);
  QApplication::processEvents();
  EXPECT_LT(window.Screen()->Scale(), 1.0);
  EXPECT_LE(window.Screen()->height(), window.ScreenArea()->viewport()->height());
}

TEST_F(GamePreviewWindowTest, TheSampleTextIsKeptAcrossRuns) {
  {
    GamePreviewWindow first(table, state, settings, platform);
    EXPECT_EQ(first.SampleText()->toPlainText(), GamePreviewWindow::kDefaultText);
    first.SampleText()->setPlainText(QStringLiteral("A\nB"));
  }
  settings.sync();
  QSettings reopened(folder.filePath(QStringLiteral("tesnik.ini")), QSettings::IniFormat);
  GamePreviewWindow second(table, state, reopened, platform);
  EXPECT_EQ(second.SampleText()->toPlainText(), QStringLiteral("A\nB"));
  EXPECT_EQ(second.windowTitle(), QStringLiteral("Text preview"));
  EXPECT_TRUE(second.windowFlags().testFlag(Qt::Tool));
}

}  // namespace
}  // namespace tesnik
