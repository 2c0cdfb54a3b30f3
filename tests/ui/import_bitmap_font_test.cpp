// File > Import bitmap font (.fnt)...: text and XML fonts with a page the test draws, a larger
// page scaled after the question, the accent entries, the warning, refusals that change
// nothing, and the one undo step.
#include "ui/main/import_bitmap_font.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "slice/slice_result.h"
#include "tests/slice/bmfont_text.h"
#include "tests/fifo_files.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/document/edit_document.h"

namespace tesnik {
namespace {

using test::FntGlyph;

// Answers the scaling question from a queue (empty: cancelled) and keeps the sizes asked about.
class FakeScaleAsker : public PageScaleAsker {
 public:
  std::optional<PagePlacement> Ask(int width, int height) override {
    Asked.push_back({width, height});
    if (Answers.empty()) return std::nullopt;
    const PagePlacement answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  std::vector<std::pair<int, int>> Asked;
  std::deque<PagePlacement> Answers;
};

// Positions on the game's 256 x 256 page.
const std::vector<FntGlyph> kGlyphs = {
    {65, 10, 20, 13, 13, 0, 13, 14},      // A: one pixel more advance, within the pixel allowed
    {87, 100, 20, 18, 13, 0, 13, 20},     // W: advances two pixels more than its width
    {120, 50, 60, 9, 9, 0, 17, 9},        // x: the accents stand over it
    {0x60, 10, 80, 4, 4, 0, 12, 4},       // ` grave
    {0xB4, 20, 80, 4, 4, 0, 12, 4},       // ´ acute
    {0x5E, 30, 80, 6, 4, 0, 12, 6},       // ^ circumflex
    {0xA8, 40, 80, 6, 2, 0, 12, 6},       // ¨ diaeresis
    {0x7E, 50, 80, 6, 3, 0, 12, 6},       // ~ tilde
    {0x1FBF, 60, 80, 3, 4, 0, 12, 3},     // the comma above (Greek psili)
    {0xE7, 120, 20, 8, 13, 0, 17, 8},     // ç
    {0x131, 130, 20, 4, 9, 0, 17, 4},     // dotless ı
    {0xBF, 140, 20, 8, 13, 0, 13, 8},     // ¿
    {0xA1, 150, 20, 4, 13, 0, 13, 4},     // ¡
    {0x20AC, 170, 20, 12, 13, 0, 13, 12}, // €: no entry's
};

// The entry each character of kGlyphs becomes, -1 for none.
const int kEntries[] = {32, 54, 87, 58, 59, 60, 61, 62, 63, 90, 91, 92, 93, -1};

// The page at 256 x 256: transparent, each glyph a white box.
QImage Page() {
  QImage page(256, 256, QImage::Format_ARGB32);
  page.fill(Qt::transparent);
  QPainter painter(&page);
  for (const FntGlyph& g : kGlyphs) painter.fillRect(g.x, g.y, g.width, g.height, Qt::white);
  return page;
}

class ImportBitmapFontTest : public ToolFolderFixture {
 protected:
  ImportBitmapFontTest() {
    // Something to replace: a cut of an entry the font does not give, and typed pixels.
    document.ChangeEntry(5, EntryOfUnits(1, 1, 3, 3, -2), "cut");
    document.ChangeTexts(TextsWith("2"), "texts");
  }

  ParameterTexts TextsWith(const std::string& added) const {
    ParameterTexts texts = document.Texts();
    texts[static_cast<std::size_t>(ParameterField::AddPixelsLeft)] = added;
    texts[static_cast<std::size_t>(ParameterField::AddPixelsRight)] = added;
    texts[static_cast<std::size_t>(ParameterField::BaselineAbs)] = added;
    return texts;
  }

  // A font of `scale` times the game's page with its page drawn beside it.
  std::string WriteFont(bool xml, int scale) {
    const QImage page = Page().scaled(256 * scale, 256 * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_TRUE(page.save(QString::fromLocal8Bit(PathOf("sheet_0.png").c_str())));
    return WriteText("font.fnt", xml ? test::XmlFnt(kGlyphs, scale, 26) : test::TextFnt(kGlyphs, scale, 26));
  }

  bool Import(const std::string& path) { return ImportBitmapFontFrom(document, platform, asker, path); }

  // Each character of kGlyphs on its entry at its own place on the game's page, the accents and
  // 90..93 included; the "A" as the game's own: YOffset -11, height 13.
  void ExpectEveryGlyphOnItsEntry() {
    for (std::size_t i = 0; i < kGlyphs.size(); ++i) {
      if (kEntries[i] < 0) continue;
      const GlyphEntry& entry = document.Entry(kEntries[i]);
      EXPECT_EQ(entry.x, StoredOfUnits(kGlyphs[i].x)) << kEntries[i];
      EXPECT_EQ(entry.y, StoredOfUnits(kGlyphs[i].y)) << kEntries[i];
      EXPECT_EQ(entry.width, kGlyphs[i].width - 1) << kEntries[i];
      EXPECT_EQ(entry.height, kGlyphs[i].height - 1) << kEntries[i];
    }
    EXPECT_EQ(document.Entry(kLetterA), EntryOfUnits(10, 20, 12, 12, -11));
  }

  // Nothing of the edit changed and no step was made.
  void ExpectUnchanged(const GlyphTable& table, const QImage& picture, int steps) {
    EXPECT_EQ(document.Table(), table);
    EXPECT_EQ(document.Picture(), picture);
    EXPECT_EQ(document.Texts(), TextsWith("2"));
    EXPECT_EQ(document.History().count(), steps);
  }

  FakeScaleAsker asker;
};

struct FontCase {
  bool xml;
  int scale;
};

class ImportBitmapFontForms : public ImportBitmapFontTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(ImportBitmapFontForms, ThePageAndTheTableReplaceTheEditAsOneStep) {
  const FontCase c = GetParam();
  if (c.scale != 1) asker.Answers.push_back(PagePlacement::Nearest);
  const GlyphTable before = document.Table();
  const QImage beforePicture = document.Picture();
  const int steps = document.History().count();

  ASSERT_TRUE(Import(WriteFont(c.xml, c.scale)));

  // Asked about the larger page only; nearest scaling gives back the page drawn at 256.
  if (c.scale == 1) {
    EXPECT_TRUE(asker.Asked.empty());
  } else {
    EXPECT_EQ(asker.Asked, (std::vector<std::pair<int, int>>{{256 * c.scale, 256 * c.scale}}));
  }
  EXPECT_EQ(document.Picture().convertToFormat(QImage::Format_ARGB32), Page());
  EXPECT_EQ(document.BackgroundPath(), PathOf("sheet_0.png"));

  ExpectEveryGlyphOnItsEntry();
  EXPECT_EQ(document.Entry(5), GlyphEntry{});  // not in the font: zeroed
  EXPECT_EQ(document.Texts(), TextsWith("0"));

  // The warning: the advance that differs, the character no entry takes, entries not in the font.
  ASSERT_EQ(platform.Messages.size(), 1u);
  const std::string& text = platform.Messages[0].text;
  EXPECT_EQ(platform.Messages[0].title, "Import bitmap font");
  EXPECT_NE(text.find("spacing will differ in the game:\r\nW\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("were ignored:\r\n\xE2\x82\xAC (U+20AC)"), std::string::npos) << text;
  const std::string firstUncut = CharacterName(0) + ", " + CharacterName(1) + ", ";
  EXPECT_NE(text.find("left uncut:\r\n" + firstUncut), std::string::npos) << text;

  // One step undoes the whole import: picture, path, table and texts.
  EXPECT_EQ(document.History().count(), steps + 1);
  document.History().undo();
  EXPECT_EQ(document.Table(), before);
  EXPECT_EQ(document.Picture(), beforePicture);
  EXPECT_EQ(document.BackgroundPath(), "");
  EXPECT_EQ(document.Texts(), TextsWith("2"));
}

INSTANTIATE_TEST_SUITE_P(TextAndXml, ImportBitmapFontForms,
                         ::testing::Values(FontCase{false, 1}, FontCase{true, 1}, FontCase{false, 2},
                                           FontCase{true, 2}));

TEST_F(ImportBitmapFontTest, SmoothScalingKeepsTheGlyphsWhereTheTableSaysTheyAre) {
  asker.Answers.push_back(PagePlacement::Smooth);
  ASSERT_TRUE(Import(WriteFont(false, 2)));
  const QImage picture = document.Picture();
  ASSERT_EQ(picture.size(), QSize(256, 256));
  EXPECT_EQ(qAlpha(picture.pixel(16, 26)), 255);  // inside the "A"
  EXPECT_EQ(qAlpha(picture.pixel(16, 40)), 0);    // well below it
}

// A generator's smaller page with a padding of 2 round every glyph: placed unscaled at the top
// left (the answer the question offers first), each cut the glyph's own pixels, and spacing
// listed only for the "W", whose advance differs from its width without the padding too.
TEST_F(ImportBitmapFontTest, ASmallerPaddedPageStandsAtTheTopLeftWithThePaddingOut) {
  const QImage page = Page().copy(0, 0, 199, 187);
  ASSERT_TRUE(page.save(QString::fromLocal8Bit(PathOf("sheet_0.png").c_str())));
  asker.Answers.push_back(PagePlacement::TopLeft);
  ASSERT_TRUE(Import(WriteText(
      "font.fnt", test::WithPageSize(test::TextFnt(test::Padded(kGlyphs, 2, 2, 2, 2), 1, 26, "sheet_0.png", "2,2,2,2"),
                                     199, 187))));
  EXPECT_EQ(asker.Asked, (std::vector<std::pair<int, int>>{{199, 187}}));
  // The page as it is, the rest of the 256 x 256 page transparent.
  EXPECT_EQ(document.Picture().convertToFormat(QImage::Format_ARGB32), Page());
  ExpectEveryGlyphOnItsEntry();

  ASSERT_EQ(platform.Messages.size(), 1u);
  const std::string& list = platform.Messages[0].text;
  EXPECT_EQ(list.find("The font's padding 2,2,2,2 (up, right, down, left) was taken out of every cut."), 0u) << list;
  EXPECT_NE(list.find("spacing will differ in the game:\r\nW\r\n"), std::string::npos) << list;
}

// An opaque page stands on its own ground colour, so that the export makes the rest of the page
// transparent with it.
TEST_F(ImportBitmapFontTest, AnOpaquePageAtTheTopLeftIsWidenedWithItsGround) {
  QImage page(199, 187, QImage::Format_RGB32);
  page.fill(QColor(0, 0, 64));
  QPainter(&page).fillRect(10, 20, 13, 13, Qt::white);
  ASSERT_TRUE(page.save(QString::fromLocal8Bit(PathOf("sheet_0.png").c_str())));
  asker.Answers.push_back(PagePlacement::TopLeft);
  ASSERT_TRUE(Import(WriteText("font.fnt", test::WithPageSize(test::TextFnt({kGlyphs[0]}, 1, 26), 199, 187))));
  const QImage placed = document.Picture();
  ASSERT_EQ(placed.size(), QSize(256, 256));
  EXPECT_FALSE(placed.hasAlphaChannel());
  EXPECT_EQ(placed.copy(0, 0, 199, 187).convertToFormat(QImage::Format_RGB32), page);
  for (const QPoint at : {QPoint(255, 255), QPoint(199, 0), QPoint(0, 187)}) {
    EXPECT_EQ(placed.pixel(at), qRgb(0, 0, 64)) << at.x() << "," << at.y();
  }
  EXPECT_EQ(document.Entry(kLetterA), EntryOfUnits(10, 20, 12, 12, -11));
}

TEST_F(ImportBitmapFontTest, RefusalsChangeNothing) {
  const struct {
    const char* name;
    std::string fnt;
    const char* page;  // written as the page's bytes; null: no page
    const char* expected;
  } cases[] = {
      {"not a font", "hello, this is not a font\r\n", nullptr, "cannot be imported as a bitmap font"},
      {"no page", test::TextFnt(kGlyphs, 1, 26, "gone.png"), nullptr, "page cannot be loaded"},
      {"page no picture", test::TextFnt(kGlyphs, 1, 26, "page.png"), "not a picture", "page cannot be loaded"},
  };
  const GlyphTable before = document.Table();
  const QImage beforePicture = document.Picture();
  const int steps = document.History().count();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform.Messages.clear();
    if (c.page) WriteText("page.png", c.page);
    EXPECT_FALSE(Import(WriteText("font.fnt", c.fnt)));
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_NE(platform.Messages[0].text.find(c.expected), std::string::npos) << platform.Messages[0].text;
    EXPECT_EQ(platform.Messages[0].icon, MessageIcon::Warning);
    ExpectUnchanged(before, beforePicture, steps);
  }
  // A missing .fnt is refused the same way.
  platform.Messages.clear();
  EXPECT_FALSE(Import(PathOf("missing.fnt")));
  EXPECT_EQ(platform.Messages.size(), 1u);
  ExpectUnchanged(before, beforePicture, steps);
}

// Each page that cannot be loaded is refused with its reason; its name is shown as the other
// messages show names, control characters escaped.
TEST_F(ImportBitmapFontTest, APageThatCannotBeLoadedIsRefusedWithItsReason) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(PathOf("x")).parent_path();
  fs::create_directory(folder / "folder.png");
  ASSERT_EQ(test::MakeFifo(folder / "pipe.png"), test::kFifos);
  fs::create_symlink("loop_b.png", folder / "loop_a.png");
  fs::create_symlink("loop_a.png", folder / "loop_b.png");
  WriteText("text.png", "not a picture");
  const struct {
    std::string page;
    std::string shown;
    const char* reason;
  } cases[] = {
      {"gone.png", "gone.png", "There is no such file."},
      {"folder.png", "folder.png", "It is a folder, not a file."},
      {"pipe.png", "pipe.png", "It is not a regular file: a pipe, a device or a socket."},
      {"loop_a.png", "loop_a.png", "Its links lead round in a loop."},
      {"text.png", "text.png", "It is not a picture that can be read, or it is damaged."},
      {"gone\x1b[2J.png", "gone\\x1B[2J.png", "There is no such file."},
  };
  const GlyphTable before = document.Table();
  const QImage beforePicture = document.Picture();
  const int steps = document.History().count();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    if (c.page == "pipe.png" && !test::kFifos) continue;
    platform.Messages.clear();
    EXPECT_FALSE(Import(WriteText("font.fnt", test::TextFnt(kGlyphs, 1, 26, c.page))));
    ASSERT_EQ(platform.Messages.size(), 1u);
    EXPECT_EQ(platform.Messages[0].text, "The font's page cannot be loaded:\r\n" + PathOf("font.fnt") + "\r\n" +
                                             (folder / c.shown).string() + "\r\n" + c.reason);
    ExpectUnchanged(before, beforePicture, steps);
  }
}

// A generator that wrote 256 x 256 for a page of 512 x 512: the rectangles are measured on the
// page as it is, and the warning says so.
TEST_F(ImportBitmapFontTest, APageOfAnotherSizeThanTheFileSaysIsMeasuredAsItIs) {
  asker.Answers.push_back(PagePlacement::Nearest);
  const std::string path = WriteFont(false, 2);
  std::string text = TestFolder::ReadText(path);
  text.replace(text.find("scaleW=512 scaleH=512"), 21, "scaleW=256 scaleH=256");
  ASSERT_TRUE(Import(WriteText("font.fnt", text)));
  EXPECT_EQ(asker.Asked, (std::vector<std::pair<int, int>>{{512, 512}}));
  EXPECT_EQ(document.Picture().convertToFormat(QImage::Format_ARGB32), Page());
  EXPECT_EQ(document.Entry(kLetterA), EntryOfUnits(10, 20, 12, 12, -11));
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_NE(platform.Messages[0].text.find("The page picture is 512 x 512 pixels, not the 256 x 256 that the font "
                                           "file gives: the characters are placed on the picture's own size."),
            std::string::npos)
      << platform.Messages[0].text;
}

TEST_F(ImportBitmapFontTest, CancellingTheOpenDialogOrTheScalingQuestionChangesNothing) {
  const GlyphTable before = document.Table();
  const QImage beforePicture = document.Picture();
  const int steps = document.History().count();
  EXPECT_FALSE(ImportBitmapFont(document, platform, asker));  // the open dialog cancelled
  ASSERT_EQ(platform.OpenRequests.size(), 1u);
  EXPECT_NE(platform.OpenRequests[0].filter.find("*.fnt"), std::string::npos);

  platform.OpenChoices.push_back(WriteFont(true, 2));
  EXPECT_FALSE(ImportBitmapFont(document, platform, asker));  // the question cancelled
  EXPECT_EQ(asker.Asked.size(), 1u);
  EXPECT_TRUE(platform.Messages.empty());
  ExpectUnchanged(before, beforePicture, steps);

  // Answered, the same file imports.
  asker.Answers.push_back(PagePlacement::Smooth);
  platform.OpenChoices.push_back(PathOf("font.fnt"));
  EXPECT_TRUE(ImportBitmapFont(document, platform, asker));
  EXPECT_EQ(document.History().count(), steps + 1);
}

// The question as a message box: the page's size; a page that fits is offered unscaled at the
// top left, the default, beside the two scalings; a larger one (on either side) only the
// scalings, Smooth the default; Escape cancels.
TEST(PageScaleBoxAsker, OffersTopLeftForAPageThatFitsAndAnswersWithTheButtonClicked) {
  const char* const kDefault = "";
  const struct {
    int width, height;
    const char* button;  // null: Escape
    std::optional<PagePlacement> expected;
  } cases[] = {
      {512, 256, "&Smooth", PagePlacement::Smooth},
      {512, 256, "&Nearest (hard edges)", PagePlacement::Nearest},
      {512, 256, kDefault, PagePlacement::Smooth},
      {512, 256, nullptr, std::nullopt},
      {256, 257, kDefault, PagePlacement::Smooth},
      {199, 187, kDefault, PagePlacement::TopLeft},
      {199, 187, "&Top left, unscaled", PagePlacement::TopLeft},
      {199, 187, "&Nearest (hard edges)", PagePlacement::Nearest},
      {199, 187, nullptr, std::nullopt},
      {256, 100, kDefault, PagePlacement::TopLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " + (c.button ? c.button : "Escape"));
    QString text;
    QStringList offered;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      text = box->text();
      for (QAbstractButton* button : box->buttons()) offered << button->text();
      if (c.button == nullptr) {
        box->reject();
      } else if (c.button == kDefault) {
        box->defaultButton()->click();
      } else {
        for (QAbstractButton* button : box->buttons()) {
          if (button->text() == QString::fromUtf8(c.button)) button->click();
        }
      }
    });
    PageScaleBoxAsker asker(nullptr);
    EXPECT_EQ(asker.Ask(c.width, c.height), c.expected);
    EXPECT_TRUE(text.startsWith(QStringLiteral("The page is %1 x %2 pixels").arg(c.width).arg(c.height)))
        << text.toStdString();
    EXPECT_EQ(offered.contains("&Top left, unscaled"), c.width <= 256 && c.height <= 256);
    EXPECT_TRUE(offered.contains("&Smooth") && offered.contains("&Nearest (hard edges)"));
  }
}

// The menu row runs the import and the selected character shows its new rectangle.
class ImportBitmapFontMenu : public MainWindowWidgetFixture {
 protected:
  ImportBitmapFontMenu() { window.Start(); }
};

TEST_F(ImportBitmapFontMenu, TheFileMenuRowImportsAndTheSelectionShowsIt) {
  QAction* row = nullptr;
  for (QAction* action : window.Actions().file->actions()) {
    if (action->text() == QStringLiteral("Import &bitmap font (.fnt)...")) row = action;
  }
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(Page().save(QString::fromLocal8Bit(PathOf("sheet_0.png").c_str())));
  platform.OpenChoices.push_back(WriteText("font.fnt", test::TextFnt(kGlyphs, 1, 26)));
  logic.SetListIndex(kLetterA);
  row->trigger();
  EXPECT_EQ(logic.Cut().rect.Width, 12);
  EXPECT_EQ(logic.Controls().baselineReadout, "-11");
  EXPECT_EQ(logic.Controls().referencePicture.convertToFormat(QImage::Format_ARGB32), Page());
}

}  // namespace
}  // namespace tesnik
