#include "game/picture_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "game/font_page.h"
#include "picture/picture_codec.h"
#include "tests/picture/temp_folder.h"

namespace tesnik {
namespace {

using PictureFileTest = TempFolderTest;

TEST_F(PictureFileTest, ReadsFilesAndTakesPcFilesAsFontPictures) {
  WriteAll(dir / "sheet.bmp", EncodePng(Picture{2, 1, {0xFF102030u, 0xFFFFFFFFu}, false}));
  EXPECT_EQ(ReadPictureFile(dir / "sheet.bmp").width, 2);  // by content, whatever the name
  WriteAll(dir / "FONT.PC", Bytes(kFontPageBytes, 0x40));
  EXPECT_EQ(ReadPictureFile(dir / "FONT.PC").pixels.front(), 0x40404040u);
  std::ofstream(dir / "small.pc", std::ios::binary) << "abc";
  EXPECT_THROW(ReadPictureFile(dir / "small.pc"), FontPageRefused);
  EXPECT_THROW(ReadPictureFile(dir / "missing.png"), std::runtime_error);
}

}  // namespace
}  // namespace tesnik
