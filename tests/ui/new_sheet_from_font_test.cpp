// File > New sheet from a font...: the sheet from DejaVu Sans through the dialog, applied as one
// step that undoes whole, and a saved preset whose Background names the saved PNG.
#include "ui/main/new_sheet_from_font.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

#include "tests/ui/main_window_fixture.h"
#include "ui/document/edit_document.h"
#include "ui/sheet/font_sheet_dialog.h"

namespace tesnik {
namespace {

class NewSheetFromFontTest : public MainWindowFolderFixture {
 protected:
  NewSheetFromFontTest() {
    logic.Document().ChangeEntry(kLetterA, EntryOfUnits(1, 1, 3, 3, -2), "cut");
    logic.Document().SetPicture(FontSheet(), PathOf("old.bmp"));
  }

  // Runs the command with the dialog answered by `answer` once it shows.
  bool Run(std::function<void(FontSheetDialog&)> answer) {
    bool found = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<FontSheetDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      found = true;
      answer(*dialog);
      if (dialog->isVisible()) dialog->reject();  // never left blocking the test
    });
    const bool changed = NewSheetFromFont(logic.Tools());
    EXPECT_TRUE(found);
    return changed;
  }

  static void ClickOk(FontSheetDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }
};

TEST_F(NewSheetFromFontTest, TheSheetAndItsTableReplaceTheEditAsOneStep) {
  const GlyphTable before = logic.Document().Table();
  const ParameterTexts beforeTexts = logic.Document().Texts();
  const QImage beforePicture = logic.Document().Picture();
  const int steps = logic.Document().History().count();
  const std::string png = PathOf("sheet.png");
  platform.SaveChoices.push_back(png);
  tesnik::FontSheet sheet;
  ASSERT_TRUE(Run([&](FontSheetDialog& dialog) {
    ClickOk(dialog);
    sheet = dialog.Sheet();
  }));

  ASSERT_EQ(sheet.table.proposals.size(), 106u);
  const QImage saved(QString::fromLocal8Bit(png.c_str()));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), logic.Document().Picture());
  EXPECT_EQ(logic.Document().Picture(), sheet.picture);
  EXPECT_EQ(logic.Controls().referencePicture, sheet.picture);
  EXPECT_EQ(logic.Document().BackgroundPath(), png);
  EXPECT_EQ(logic.Document().Table(), sheet.Table());
  EXPECT_GT(logic.Document().Entry(kLetterA).width, 0);
  // The sheet came with its table: auto-slice has nothing to find on it.
  EXPECT_TRUE(logic.Document().PictureCarriesTable());
  // The default target: custom mode, 600 x 800, with nothing added.
  using enum ParameterField;
  const std::pair<ParameterField, const char*> texts[] = {
      {Resolution1, "600"}, {Resolution2, "800"}, {AddPixelsLeft, "0"}, {AddPixelsRight, "0"}, {BaselineAbs, "0"}};
  for (const auto& [field, text] : texts) {
    EXPECT_EQ(logic.Document().Text(field), text) << static_cast<int>(field);
  }

  // A saved preset names the PNG as its background.
  platform.SaveChoices.push_back(PathOf("font.tps"));
  logic.SavePresetClicked();
  EXPECT_EQ(ReadText(PathOf("font.tps")).substr(0, 11 + png.size() + 2), "Background=" + png + "\r\n");

  EXPECT_EQ(logic.Document().History().count(), steps + 1);
  logic.Document().History().undo();
  EXPECT_EQ(logic.Document().Table(), before);
  EXPECT_EQ(logic.Document().Texts(), beforeTexts);
  EXPECT_EQ(logic.Document().Picture(), beforePicture);
  EXPECT_EQ(logic.Document().BackgroundPath(), PathOf("old.bmp"));
  EXPECT_FALSE(logic.Document().PictureCarriesTable());
  logic.Document().History().redo();
  EXPECT_TRUE(logic.Document().PictureCarriesTable());
}

TEST_F(NewSheetFromFontTest, CancelChangesNothing) {
  const GlyphTable before = logic.Document().Table();
  const int steps = logic.Document().History().count();
  EXPECT_FALSE(Run([](FontSheetDialog& dialog) { dialog.reject(); }));
  EXPECT_EQ(logic.Document().Table(), before);
  EXPECT_EQ(logic.Document().BackgroundPath(), PathOf("old.bmp"));
  EXPECT_EQ(logic.Document().History().count(), steps);
}

}  // namespace
}  // namespace tesnik
