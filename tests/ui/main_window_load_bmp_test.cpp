// Load BMP: reference pictures of each kind, a file that is no picture, a cancelled dialog.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "tests/fifo_files.h"
#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

// Writes pictures into the temporary folder and loads them through the fake platform's open
// dialog.
class MainWindowLoadBmp : public MainWindowFolderFixture {
 protected:
  // A 3 x 2 picture in a colour far from the built-in sheet's.
  static QImage Reference() {
    // A 3 x 2 pure blue picture, so IsBlue can tell a loaded file from the built-in sheet.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    return picture;
  }

  std::string Write(const char* name, const char* format) {
    // Qt picks the encoder from `format`. A failed save is recorded, but the path is still
    // returned.
    EXPECT_TRUE(Reference().save(folder.filePath(QString::fromLatin1(name)), format));
    return PathOf(name);
  }

  std::string WriteBytes(const char* name, const QByteArray& bytes) {
    // Raw bytes are written as they are, for files Qt cannot produce and for deliberately broken
    // files.
    QFile file(folder.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return PathOf(name);
  }

  // Loads `path` through the dialog.
  void Load(const std::string& path) {
    // The queued path answers the next open dialog. With nothing queued, the dialog counts as
    // cancelled, as CancelChangesNothing relies on.
    platform.OpenChoices.push_back(path);
    logic.LoadPictureClicked();
  }

};

// A 1 x 1 GIF whose only pixel is pure blue (Qt writes no GIF files).
QByteArray TinyGif() {
  static const unsigned char bytes[] = {
      'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen 1 x 1, 2-colour table
      0, 0, 255, 0, 0, 0,                                      // blue, black
      ',', 0, 0, 0, 0, 1, 0, 1, 0, 0,                          // image 1 x 1 at 0, 0
      2, 2, 0x44, 1, 0,                                        // LZW data: colour 0
      ';'};
  return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Only pixel (0, 0) is checked. A null picture fails, and the loose bounds of over 200 blue and
// under 50 red tolerate JPEG's lossy encoding.
bool IsBlue(const QImage& picture) {
  return !picture.isNull() && QColor(picture.pixel(0, 0)).blue() > 200 &&
         QColor(picture.pixel(0, 0)).red() < 50;
}

// Each file is loaded in turn. Its picture must reach the reference picture, the preview and the
// magnifier, and its path must be kept in the document and in the window's memory.
TEST_F(MainWindowLoadBmp, EachKindOfPictureReachesCanvasPreviewAndMagnifier) {
  const std::string files[] = {Write("font.bmp", "BMP"), Write("font.jpg", "JPG"),
                               WriteBytes("font.gif", TinyGif())};
  std::string previous;
  for (const std::string& path : files) {
    Load(path);
    const FileDialogRequest& request = platform.OpenRequests.back();
    EXPECT_EQ(request.title, "Load reference font bitmap");
    // The dialog proposes the file loaded last, which is empty before the first load.
    EXPECT_EQ(request.fileName, previous);
    EXPECT_EQ(request.filter, "Bitmaps (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|GIF (*.gif)|*.gif|Font picture (*.pc)|*.pc");
    EXPECT_TRUE(IsBlue(logic.Controls().referencePicture)) << path;
    EXPECT_EQ(logic.Controls().previewPicture, logic.Controls().referencePicture);
    EXPECT_EQ(logic.Magnifier().controls.magnifiedPicture, logic.Controls().referencePicture);
    EXPECT_EQ(Doc().BackgroundPath(), path);
    EXPECT_EQ(logic.Memory().LastBitmapFile, path);
    previous = path;
  }
  EXPECT_TRUE(platform.Messages.empty());
}

// A file that is no picture gives one Ok warning, and the picture, the background path and the
// remembered file all stay as the good load left them.
TEST_F(MainWindowLoadBmp, AFileThatIsNoPictureWarnsAndKeepsThePictureAndItsPath) {
  const std::string good = Write("font.bmp", "BMP");
  Load(good);
  const QImage shown = logic.Controls().referencePicture;
  Load(WriteBytes("notes.bmp", "not a picture"));

  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text, "Picture is not valid!");
  EXPECT_EQ(platform.Messages[0].title, "Picture loading error");
  EXPECT_EQ(platform.Messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(platform.Messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(Doc().BackgroundPath(), good);
  EXPECT_EQ(logic.Memory().LastBitmapFile, good);
  EXPECT_EQ(logic.Controls().referencePicture, shown);
  EXPECT_EQ(logic.Magnifier().controls.magnifiedPicture, shown);

  // A missing file is handled the same way, and the next dialog starts from the good file.
  Load(PathOf("gone.gif"));
  // The second message comes from the missing file, and the next dialog still proposes the good
  // file, not the failed one.
  EXPECT_EQ(platform.Messages.size(), 2u);
  EXPECT_EQ(platform.OpenRequests.back().fileName, good);
}

// Each refused file gives one warning with its reason. The blue picture and the path loaded
// beforehand stay in place.
TEST_F(MainWindowLoadBmp, PictureThatCannotBeShownIsRefusedWithItsReason) {
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Reference().save(&buffer, "BMP"));
  QByteArray wide = bmp;
  // Bytes 18 and 19 are the low bytes of the little-endian BMP width, so 0x4001 gives one column
  // over the 16384 limit.
  wide[18] = 0x01;  // 16385 pixels wide
  wide[19] = 0x40;
  const std::string pipe = PathOf("pipe.bmp");
  // A pipe can be created exactly where the platform supports FIFOs. Elsewhere the pipe case is
  // skipped at its turn in the loop.
  ASSERT_EQ(test::MakeFifo(pipe), test::kFifos);
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      // The reasons are the command line's, word for word.
      {WriteBytes("cut.bmp", bmp.chopped(4)),
       "Picture is not valid!\r\nThe BMP ends early: its 3 x 2 pixels need 24 bytes from byte 54, the file holds 74."},
      {pipe, "Picture is not valid!"},  // refused before opening: opening would block
      {WriteBytes("wide.bmp", wide),
       "Picture is too large! Tesnik loads pictures up to 16384 x 16384 pixels.\r\n"
       "The picture is 16385 x 2 pixels (1 MiB decoded); at most 16384 x 16384 pixels (1024 MiB) are read."},
      {WriteBytes("small.pc", QByteArray(1000, 'x')),
       "Picture is not valid!\r\nnot a font picture: 1,000 bytes, 262,144 expected"},
  };
  // The good picture is loaded first, so each refusal can be checked for keeping it.
  const std::string good = Write("font.bmp", "BMP");
  Load(good);
  for (const auto& c : cases) {
    if (c.path == pipe && !test::kFifos) continue;
    // Messages are cleared for each case, so the size check counts only that case's warning.
    platform.Messages.clear();
    Load(c.path);
    ASSERT_EQ(platform.Messages.size(), 1u) << c.path;
    EXPECT_EQ(platform.Messages[0].text, c.message);
    EXPECT_EQ(platform.Messages[0].title, "Picture loading error");
    EXPECT_EQ(platform.Messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(IsBlue(logic.Controls().referencePicture));
    EXPECT_EQ(Doc().BackgroundPath(), good);
  }
}

// A GIF without its trailer still loads. Instead of a message, it shows a notice for 30 ticks and
// becomes the background picture.
TEST_F(MainWindowLoadBmp, PictureEndingEarlyLoadsWithTheNotice) {
  QByteArray gif = TinyGif();
  const std::string cut = WriteBytes("cut.gif", gif.chopped(1));  // no trailer
  Load(cut);
  EXPECT_TRUE(platform.Messages.empty());
  EXPECT_TRUE(IsBlue(logic.Controls().referencePicture));
  EXPECT_EQ(Doc().BackgroundPath(), cut);
  EXPECT_TRUE(logic.Controls().notice.Visible);
  EXPECT_EQ(logic.Controls().notice.Caption, " Picture is incomplete! ");
  EXPECT_EQ(logic.Controls().noticeTicks, 30);
}

// Cancelling still shows a dialog, hence two requests, but leaves the picture, its path and the
// messages untouched.
TEST_F(MainWindowLoadBmp, CancelChangesNothing) {
  const std::string good = Write("font.bmp", "BMP");
  Load(good);
  logic.LoadPictureClicked();  // no choice queued: cancelled
  EXPECT_EQ(platform.OpenRequests.size(), 2u);
  EXPECT_TRUE(platform.Messages.empty());
  EXPECT_EQ(Doc().BackgroundPath(), good);
  EXPECT_TRUE(IsBlue(logic.Controls().referencePicture));
}

// Two left-button moves start a drag. Loading a picture mid-drag must keep the cut's size, the
// preview's place and width, the third readout and the drag itself.
TEST_F(MainWindowLoadBmp, KeepsSelectionCutAndPreviewPlace) {
  Move(kLeftButton, 10, 10);
  Move(kLeftButton, 30, 40);
  const MainWindowControls before = logic.Controls();
  const RectControl cutBefore = logic.Cut().rect;
  Load(Write("font.bmp", "BMP"));
  EXPECT_EQ(logic.Cut().rect.Width, cutBefore.Width);
  EXPECT_EQ(logic.Cut().rect.Height, cutBefore.Height);
  EXPECT_EQ(logic.Controls().previewPictureLeft, before.previewPictureLeft);
  EXPECT_EQ(logic.Controls().glyphPreview.Width, before.glyphPreview.Width);
  EXPECT_EQ(logic.Controls().readouts[2].Caption, before.readouts[2].Caption);
  EXPECT_EQ(logic.Cut().Dragging(), true);
}

}  // namespace
}  // namespace tesnik
