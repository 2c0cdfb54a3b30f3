// File > Export font.pc...: the choices for an opaque sheet, a picture's own alpha, scaling,
// the backup, failures that leave the old file, the folder the dialog opens in, the round trip
// and the dialog's preview over the transparent ground.
#include "ui/font_pc/font_pc_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "game/font_page.h"
#include "tests/ui/fake_platform.h"
#include "ui/font_pc/font_pc_export_dialog.h"
#include "ui/picture_file.h"
#include "ui/picture_image.h"

namespace tesnik {
namespace {

// Opaque colours with an alpha byte of FF, in the 0xAARRGGBB order that PixelOf reads; tests mask
// with 0x00FFFFFF where only the colour must match.
constexpr QRgb kGround = 0xFF204060u;
constexpr QRgb kInk = 0xFFF0E0D0u;
// Every failed save message begins with this text, then "\r\n", the path and another "\r\n"; the
// tests compare that prefix.
constexpr const char* kSaveError = "Error saving file! Make sure that you have access rights.";

// Answers the export's question from a queue (empty: cancelled) and keeps what it was offered.
class FakeAsker : public FontPcChoiceAsker {
 public:
  // The offer is recorded before the queue is checked, so a cancelled question still leaves its
  // offer in Offers; each Run takes at most one answer from the front.
  std::optional<FontPageChoices> Ask(const FontPcOffer& offer) override {
    Offers.push_back(offer);
    if (Answers.empty()) return std::nullopt;
    const FontPageChoices answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  std::vector<FontPcOffer> Offers;
  std::deque<FontPageChoices> Answers;
};

// An opaque sheet on its ground: a black square at (16, 16) and ink at (40, 16).
QImage Sheet(int width = 256, int height = 256) {
  // RGB32 has no alpha channel, so this picture is offered the transparency choices
  // (OffersTransparency is true for it below).
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(kGround);
  // Rows 16 to 23 hold an 8 x 8 black square at columns 16 to 23 and an ink square at columns 40
  // to 47; the tests probe (16, 16) and (40, 16).
  for (int y = 16; y < 24; ++y) {
    for (int x = 16; x < 24; ++x) {
      sheet.setPixel(x, y, 0xFF000000u);
      sheet.setPixel(x + 24, y, kInk);
    }
  }
  return sheet;
}

class FontPcExportTest : public ::testing::Test {
 protected:
  // The platform's current folder is the temporary folder, so a save dialog with no remembered
  // folder opens there and first offers PathOf("font.pc").
  FontPcExportTest() { platform.Directory = Local(folder.path()); }

  // In the platform's form, as its dialogs and its current folder give a path.
  static std::string Local(const QString& path) { return QDir::toNativeSeparators(path).toLocal8Bit().toStdString(); }
  std::string PathOf(const char* name) const { return Local(folder.filePath(QString::fromLatin1(name))); }

  // A file that cannot be opened reads as an empty array, so a missing file fails the comparison
  // instead of stopping the run.
  static QByteArray Read(const std::string& path) {
    QFile file(QString::fromLocal8Bit(path.c_str()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // ASSERT_TRUE inside a void helper returns only from the helper; the calling test goes on.
  static void Write(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromLocal8Bit(path.c_str()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The pixel 0xAARRGGBB at (x, y) of font.pc bytes.
  static std::uint32_t PixelOf(const QByteArray& bytes, int x, int y) {
    // font.pc is 256 pixels wide, 4 bytes each, row by row: (40, 16) starts at (16 * 256 + 40) * 4
    // = 16544. The bytes run B, G, R, A, so the loop shifts them in from the fourth down to the
    // first to build 0xAARRGGBB.
    const auto at = static_cast<qsizetype>((y * 256 + x) * 4);
    std::uint32_t pixel = 0;
    for (int i = 3; i >= 0; --i) pixel = pixel << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return pixel;
  }

  // Exports with the given answer to the dialog, saving as `name`.
  bool Export(const QImage& picture, FontPageChoices choices, const char* name = "font.pc") {
    // One answer for the choices and one path for the save dialog, used up by one Run; any entry
    // left over would be taken by the next Run.
    asker.Answers.push_back(choices);
    platform.SaveChoices.push_back(PathOf(name));
    return exporter.Run(picture);
  }

  QTemporaryDir folder;
  testing::FakePlatform platform;
  FakeAsker asker;
  // The settings file lives in the temporary folder, so the folder remembered by one export is
  // seen by later exports of the same test and by no other test.
  QSettings settings{folder.filePath(QStringLiteral("tesnik.ini")), QSettings::IniFormat};
  std::vector<std::string> notices;
  // Collects each success notice; a failed or cancelled export adds none.
  FontPcExport exporter{platform, asker, settings, [this](const std::string& text) { notices.push_back(text); }};
};

// Ground transparent clears only the ground pixel's alpha byte and keeps its colour; black
// transparent turns the black square into 0x00000000; ink stays opaque in every case.
TEST_F(FontPcExportTest, OpaqueSheetGetsItsGroundOrBlackOrNothingTransparent) {
  const struct {
    const char* name;
    bool ground, black;
    std::uint32_t groundPixel, blackPixel;
  } cases[] = {
      {"ground (the default)", true, false, kGround & 0x00FFFFFFu, 0xFF000000u},
      {"black", false, true, kGround, 0x00000000u},
      {"none", false, false, kGround, 0xFF000000u},
  };
  // All three cases export over the same font.pc, so each case reads what its own Run wrote.
  for (const auto& c : cases) {
    FontPageChoices choices;
    choices.groundTransparent = c.ground;
    choices.blackTransparent = c.black;
    ASSERT_TRUE(Export(Sheet(), choices)) << c.name;
    const QByteArray bytes = Read(PathOf("font.pc"));
    // kFontPageBytes is 256 x 256 pixels of 4 bytes, 262,144 bytes, the size the replace question
    // names.
    ASSERT_EQ(bytes.size(), static_cast<qsizetype>(kFontPageBytes)) << c.name;
    EXPECT_EQ(PixelOf(bytes, 0, 0), c.groundPixel) << c.name;
    EXPECT_EQ(PixelOf(bytes, 16, 16), c.blackPixel) << c.name;
    EXPECT_EQ(PixelOf(bytes, 40, 16), kInk) << c.name;
    ASSERT_FALSE(asker.Offers.empty());
    EXPECT_TRUE(asker.Offers.back().OffersTransparency()) << c.name;
    EXPECT_FALSE(asker.Offers.back().NeedsScaling()) << c.name;
    EXPECT_EQ(asker.Offers.back().ground & 0x00FFFFFFu, kGround & 0x00FFFFFFu) << c.name;
  }
  // One notice per case, and no message box for a plain export.
  EXPECT_EQ(notices, std::vector<std::string>(3, " font.pc saved! "));
  EXPECT_EQ(exporter.WrittenPath(), PathOf("font.pc"));  // what the status line names
  EXPECT_TRUE(platform.Messages.empty());
}

// A picture with its own alpha keeps each pixel as given: the clear magenta pixel and the
// half-clear one keep their colour bytes.
TEST_F(FontPcExportTest, PictureWithAlphaKeepsItAndOffersNoTransparency) {
  QImage picture(256, 256, QImage::Format_ARGB32);
  picture.fill(kGround);  // opaque ground: the choices must not touch it
  picture.setPixel(1, 0, 0x00FF00FFu);
  picture.setPixel(2, 0, 0x80102030u);
  // The default choices are passed, yet the opaque ground at (0, 0) is written unchanged: the
  // choices do not touch a picture with alpha.
  ASSERT_TRUE(Export(picture, FontPageChoices{}));
  ASSERT_EQ(asker.Offers.size(), 1u);
  EXPECT_FALSE(asker.Offers[0].OffersTransparency());
  const QByteArray bytes = Read(PathOf("font.pc"));
  EXPECT_EQ(PixelOf(bytes, 0, 0), kGround);
  EXPECT_EQ(PixelOf(bytes, 1, 0), 0x00FF00FFu);
  EXPECT_EQ(PixelOf(bytes, 2, 0), 0x80102030u);
}

TEST_F(FontPcExportTest, PictureOfAnotherSizeIsScaledAsChosen) {
  // Columns alternate blue and red: nearest takes the odd (red) ones, smooth blends them.
  QImage picture(512, 256, QImage::Format_RGB32);
  // 512 columns fold into 256, so page column 100 comes from source columns 200 (blue) and 201
  // (red).
  for (int x = 0; x < 512; ++x) {
    for (int y = 0; y < 256; ++y) picture.setPixel(x, y, x % 2 != 0 ? 0xFFFF0000u : 0xFF0000FFu);
  }
  FontPageChoices nearest;
  nearest.groundTransparent = false;
  nearest.scale = ScaleFilter::Nearest;
  ASSERT_TRUE(Export(picture, nearest));
  EXPECT_TRUE(asker.Offers.back().NeedsScaling());
  // Nearest takes the red column for (100, 100).
  EXPECT_EQ(PixelOf(Read(PathOf("font.pc")), 100, 100), 0xFFFF0000u);

  FontPageChoices smooth = nearest;
  smooth.scale = ScaleFilter::Smooth;
  ASSERT_TRUE(Export(picture, smooth));
  const std::uint32_t blended = PixelOf(Read(PathOf("font.pc")), 100, 100);
  // Smooth mixes both columns, so red and blue each come out above 0x40.
  EXPECT_GT(qRed(blended), 0x40);
  EXPECT_GT(qBlue(blended), 0x40);
}

// The first export copies the 0x11 bytes to font.pc.bak; the second finds that backup already
// there and leaves it alone.
TEST_F(FontPcExportTest, OldFontPcIsKeptOnceAsBackup) {
  const QByteArray original(static_cast<qsizetype>(kFontPageBytes), '\x11');
  Write(PathOf("font.pc"), original);
  ASSERT_TRUE(Export(Sheet(), FontPageChoices{}));
  EXPECT_EQ(Read(PathOf("font.pc.bak")), original);
  const QByteArray first = Read(PathOf("font.pc"));

  QImage other = Sheet();
  other.fill(kInk);
  ASSERT_TRUE(Export(other, FontPageChoices{}));
  EXPECT_EQ(Read(PathOf("font.pc.bak")), original);  // the original, not the first export
  EXPECT_NE(Read(PathOf("font.pc")), first);
}

TEST_F(FontPcExportTest, FailedWriteSaysWhyAndLeavesTheOldFileAsItWas) {
  const QByteArray original(static_cast<qsizetype>(kFontPageBytes), '\x22');
  Write(PathOf("font.pc"), original);
  // Mode 0444 makes the target read-only, and folder.pc is a folder carrying a file's name, so
  // both writes fail.
  ASSERT_EQ(chmod(PathOf("font.pc").c_str(), 0444), 0);
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.pc")));
  for (const char* name : {"font.pc", "folder.pc"}) {
    platform.Messages.clear();
    EXPECT_FALSE(Export(Sheet(), FontPageChoices{}, name)) << name;
    ASSERT_EQ(platform.Messages.size(), 1u) << name;
    // The message is the error text, the path, then a reason after the second "\r\n", which the
    // length check below requires.
    const std::string start = std::string(kSaveError) + "\r\n" + PathOf(name) + "\r\n";
    EXPECT_EQ(platform.Messages[0].text.substr(0, start.size()), start) << name;
    EXPECT_GT(platform.Messages[0].text.size(), start.size()) << "a reason follows";
    EXPECT_EQ(platform.Messages[0].icon, MessageIcon::Critical);
  }
  EXPECT_EQ(Read(PathOf("font.pc")), original);
  // No backup of a file left alone, no temporary file left behind.
  EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.pc*")}, QDir::Files), QStringList({QStringLiteral("font.pc")}));
  EXPECT_TRUE(notices.empty());
  // Gives the file its write permission back for the rest of the run.
  chmod(PathOf("font.pc").c_str(), 0644);
}

// The program is refused; a file of another kind is replaced only when the question is
// answered OK.
TEST_F(FontPcExportTest, TheProgramIsNeverReplacedAndAnotherKindOfFileOnlyAfterAQuestion) {
  // The program begins with the "MZ" mark of a Windows program and the picture with the PNG
  // signature; neither is 262,144 bytes long.
  const QByteArray program = QByteArray("MZ") + QByteArray(4000, '\x90');
  const QByteArray picture = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(100, '\0');
  Write(PathOf("tomb4.exe"), program);
  Write(PathOf("sheet.png"), picture);
  // OK is queued, but the program is refused outright: the one message is the refusal, not a
  // question, and the file keeps its bytes.
  platform.Answers = {MessageAnswer::Ok};
  EXPECT_FALSE(Export(Sheet(), FontPageChoices{}, "tomb4.exe"));
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text, std::string(kSaveError) + "\r\n" + PathOf("tomb4.exe") +
                                           " is the game's program or its backup: it is never replaced.");
  EXPECT_EQ(Read(PathOf("tomb4.exe")), program);

  platform.Messages.clear();
  // Cancel to the replace question leaves sheet.png untouched; Cancel is also the question's
  // default button.
  platform.Answers = {MessageAnswer::Cancel};
  EXPECT_FALSE(Export(Sheet(), FontPageChoices{}, "sheet.png"));
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text, PathOf("sheet.png") +
                                           " is not a font.pc (a font.pc is 262,144 bytes).\r\n"
                                           "Replace it with the font picture?");
  EXPECT_EQ(platform.Messages[0].buttons, MessageButtons::OkCancelDefaultCancel);
  EXPECT_EQ(Read(PathOf("sheet.png")), picture);

  platform.Answers = {MessageAnswer::Ok};
  // Answered OK, the file becomes a full page and its old bytes go to sheet.png.bak; the refused
  // program never got a backup.
  EXPECT_TRUE(Export(Sheet(), FontPageChoices{}, "sheet.png"));
  EXPECT_EQ(Read(PathOf("sheet.png")).size(), static_cast<qsizetype>(kFontPageBytes));
  EXPECT_EQ(Read(PathOf("sheet.png.bak")), picture);
  EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(PathOf("tomb4.exe.bak").c_str())));
}

// No answer is queued, so the choices are cancelled and the save dialog never opens.
TEST_F(FontPcExportTest, CancellingEitherDialogWritesNothing) {
  EXPECT_FALSE(exporter.Run(Sheet()));  // the choices cancelled
  EXPECT_TRUE(platform.SaveRequests.empty());
  asker.Answers.push_back(FontPageChoices{});
  // This time the choices are answered but no path is queued, so the one save request is
  // cancelled.
  EXPECT_FALSE(exporter.Run(Sheet()));  // the save dialog cancelled
  EXPECT_EQ(platform.SaveRequests.size(), 1u);
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("font.pc"))));
  EXPECT_TRUE(notices.empty());
  // An empty picture fails with a message box of its own.
  EXPECT_FALSE(exporter.Run(QImage()));
  ASSERT_EQ(platform.Messages.size(), 1u);
}

TEST_F(FontPcExportTest, DialogOpensInTheFolderLastUsedElseTheGameFolder) {
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("mod")));
  // The first save dialog opens in the platform's folder; the second opens in mod, remembered
  // through the settings.
  ASSERT_TRUE(Export(Sheet(), FontPageChoices{}, "mod/font.pc"));
  ASSERT_TRUE(Export(Sheet(), FontPageChoices{}, "mod/font.pc"));
  ASSERT_EQ(platform.SaveRequests.size(), 2u);
  EXPECT_EQ(platform.SaveRequests[0].fileName, PathOf("font.pc"));
  // The filter is a label and a pattern joined by "|".
  EXPECT_EQ(platform.SaveRequests[0].filter, "Font picture (*.pc)|*.pc");
  EXPECT_EQ(platform.SaveRequests[1].fileName, PathOf("mod/font.pc"));
  // A folder that is gone: the game folder again.
  ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("mod"))).removeRecursively());
  ASSERT_TRUE(Export(Sheet(), FontPageChoices{}));
  EXPECT_EQ(platform.SaveRequests[2].fileName, PathOf("font.pc"));
}

TEST_F(FontPcExportTest, WithAGameExecutableChosenTheDialogFirstOpensInItsFolder) {
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("game")));
  // The game folder is used while no folder has been remembered yet.
  exporter.SetGameFolder(PathOf("game"));
  ASSERT_TRUE(Export(Sheet(), FontPageChoices{}, "game/font.pc"));
  EXPECT_EQ(platform.SaveRequests[0].fileName, PathOf("game/font.pc"));
  // A game folder that is gone: the folder the editor was started in.
  settings.clear();
  exporter.SetGameFolder(PathOf("gone"));
  ASSERT_TRUE(Export(Sheet(), FontPageChoices{}));
  EXPECT_EQ(platform.SaveRequests[1].fileName, PathOf("font.pc"));
}

TEST_F(FontPcExportTest, LoadedFontPcExportsToTheSameBytes) {
  QByteArray page(static_cast<qsizetype>(kFontPageBytes), '\0');
  // i * 7 % 251 spreads every byte value over the page, alpha included: pixel 62 (bytes 248 to
  // 251) is 230, 237, 244, 0, so it is clear yet coloured, and the export must keep it as is.
  for (qsizetype i = 0; i < page.size(); ++i) page[i] = static_cast<char>(i * 7 % 251);  // clear pixels with colour too
  Write(PathOf("in.pc"), page);
  const LoadedPicture loaded = LoadPictureFile(PathOf("in.pc"));
  ASSERT_TRUE(loaded.Loaded());
  ASSERT_TRUE(Export(loaded.picture, FontPageChoices{}, "out.pc"));
  // A loaded font.pc carries alpha, so no transparency is offered and the bytes come back exactly
  // as read.
  EXPECT_FALSE(asker.Offers.back().OffersTransparency());
  EXPECT_EQ(Read(PathOf("out.pc")), page);

  // And a 256 x 256 picture with alpha comes back with the same pixels.
  QImage picture(256, 256, QImage::Format_ARGB32);
  for (int y = 0; y < 256; ++y) {
    // The alpha (x + y) % 256 takes every value; at (1, 255) it is 0 with colour (1, 255, 254),
    // and that colour must survive the round trip.
    for (int x = 0; x < 256; ++x) picture.setPixel(x, y, qRgba(x, y, x ^ y, (x + y) % 256));
  }
  ASSERT_TRUE(Export(picture, FontPageChoices{}, "again.pc"));
  const LoadedPicture back = LoadPictureFile(PathOf("again.pc"));
  ASSERT_TRUE(back.Loaded());
  EXPECT_EQ(back.picture, picture);
}

// The dialog: its defaults, the scaling question, and the page over a checkerboard.
class FontPcExportDialogTest : public ::testing::Test {
 protected:
  static FontPcOffer Offer(const QImage& picture) {
    // Builds the offer from the picture and the ground colour SheetGroundColour finds in it.
    FontPcOffer offer{PictureFromImage(picture)};
    offer.ground = SheetGroundColour(offer.picture);
    return offer;
  }
  static QImage PreviewOf(const FontPcExportDialog& dialog) {
    // The preview is the pixmap of the child label named "preview", converted to RGB32 so that
    // comparisons see only colour.
    return dialog.findChild<QLabel*>(QStringLiteral("preview"))->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(FontPcExportDialogTest, OpaqueSheetDefaultsToItsGroundAndShowsItOverACheckerboard) {
  // Checkerboard is the ground drawn behind transparent pixels.
  FontPcExportDialog dialog(Offer(Sheet()), nullptr, GroundChoice::Checkerboard);
  const FontPageChoices choices = dialog.Choices();
  EXPECT_TRUE(choices.groundTransparent);
  EXPECT_FALSE(choices.blackTransparent);
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("scaling question")), nullptr);
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("alpha kept")), nullptr);

  // The preview is the page magnified kPreviewZoom times, so page pixel (16, 16) sits at (16 * z,
  // 16 * z).
  constexpr int z = FontPcExportDialog::kPreviewZoom;
  QImage preview = PreviewOf(dialog);
  ASSERT_EQ(preview.size(), QSize(256 * z, 256 * z));
  // The ground is clear: two neighbouring checker cells differ; black and ink show as they are.
  EXPECT_NE(preview.pixel(0, 0), preview.pixel(8, 0));
  EXPECT_NE(preview.pixel(0, 0), kGround);
  EXPECT_EQ(preview.pixel(16 * z, 16 * z), 0xFF000000u);
  EXPECT_EQ(preview.pixel(40 * z, 16 * z), kInk);

  // With black transparent the ground is opaque again and the black square shows the ground behind
  // it.
  dialog.findChild<QRadioButton*>(QStringLiteral("black transparent"))->setChecked(true);
  EXPECT_TRUE(dialog.Choices().blackTransparent);
  EXPECT_FALSE(dialog.Choices().groundTransparent);
  preview = PreviewOf(dialog);
  EXPECT_EQ(preview.pixel(0, 0), kGround);
  EXPECT_NE(preview.pixel(16 * z, 16 * z), 0xFF000000u);

  dialog.findChild<QRadioButton*>(QStringLiteral("none transparent"))->setChecked(true);
  EXPECT_FALSE(dialog.Choices().blackTransparent);
  EXPECT_FALSE(dialog.Choices().groundTransparent);
  EXPECT_EQ(PreviewOf(dialog).pixel(16 * z, 16 * z), 0xFF000000u);
}

TEST_F(FontPcExportDialogTest, WhatBecomesTransparentShowsOverTheChosenGroundAndAnOpaquePageAsItIs) {
  // White ink on a clear page, as a new sheet from a font draws it.
  QImage page(256, 256, QImage::Format_ARGB32);
  page.fill(0x00000000u);
  for (int y = 16; y < 24; ++y) {
    for (int x = 16; x < 24; ++x) page.setPixel(x, y, 0xFFFFFFFFu);
  }
  constexpr int z = FontPcExportDialog::kPreviewZoom;
  // A point in the clear part of the page, 9 screen pixels into page row 120.
  const QPoint clear(100 * z, 120 * z + 9);
  const struct {
    std::optional<GroundChoice> chosen;
    QRgb expected;
  } cases[] = {{std::nullopt, kDarkGroundColour},  // light ink: dark until the user chose
               {GroundChoice::Light, kLightGroundColour},
               {GroundChoice::Dark, kDarkGroundColour},
               {GroundChoice::Checkerboard, GroundColourAt(GroundChoice::Checkerboard, clear.x(), clear.y())}};
  // With no chosen ground, light ink gets the dark ground; a chosen ground is shown as given, and
  // the checkerboard's colour is looked up at the same point.
  for (const auto& c : cases) {
    FontPcExportDialog dialog(Offer(page), nullptr, c.chosen);
    const QImage preview = PreviewOf(dialog);
    // Only the colour bytes are compared.
    EXPECT_EQ(preview.pixel(clear) & 0xFFFFFFu, c.expected);
    EXPECT_EQ(preview.pixel(20 * z, 20 * z), 0xFFFFFFFFu);
  }

  // Nothing transparent: the page as it is, whatever the ground.
  FontPcExportDialog opaque(Offer(Sheet()), nullptr, GroundChoice::Dark);
  opaque.findChild<QRadioButton*>(QStringLiteral("none transparent"))->setChecked(true);
  // With nothing transparent, the preview is exactly the page scaled by z, with no ground
  // anywhere.
  EXPECT_EQ(PreviewOf(opaque), opaque.PreviewPage().scaled(256 * z, 256 * z).convertToFormat(QImage::Format_RGB32));
}

TEST_F(FontPcExportDialogTest, PictureOfAnotherSizeIsAskedAboutAndOneWithAlphaKeepsIt) {
  // A 300 x 200 fully clear picture: not 256 x 256, and with alpha.
  QImage picture(300, 200, QImage::Format_ARGB32);
  picture.fill(0x00000000u);
  FontPcExportDialog dialog(Offer(picture));
  const auto* question = dialog.findChild<QLabel*>(QStringLiteral("scaling question"));
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->text().startsWith(QStringLiteral("The picture is 300 x 200 pixels; font.pc is 256 x 256")));
  // Smooth is the default scaling; the nearest button switches it.
  EXPECT_EQ(dialog.Choices().scale, ScaleFilter::Smooth);
  dialog.findChild<QRadioButton*>(QStringLiteral("nearest"))->setChecked(true);
  EXPECT_EQ(dialog.Choices().scale, ScaleFilter::Nearest);

  EXPECT_NE(dialog.findChild<QLabel*>(QStringLiteral("alpha kept")), nullptr);
  EXPECT_EQ(dialog.findChild<QRadioButton*>(QStringLiteral("ground transparent")), nullptr);
  // The preview page is already scaled to 256 x 256 before any export.
  EXPECT_EQ(dialog.PreviewPage().size(), QSize(256, 256));
  // Every pixel is clear, so neighbouring checker cells show through and differ.
  EXPECT_NE(PreviewOf(dialog).pixel(0, 0), PreviewOf(dialog).pixel(8, 0));  // all clear
}

}  // namespace
}  // namespace tesnik
