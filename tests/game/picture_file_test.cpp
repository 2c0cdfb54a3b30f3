/*
 * Checks that ReadPictureFile chooses the decoder from a file's bytes, not its name, so a PNG
 * named .bmp decodes. A .pc file is read as a font page: one of kFontPageBytes bytes gives pixels,
 * a 3-byte one throws FontPageRefused, and a missing file throws std::runtime_error.
 */
#include "game/picture_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "game/font_page.h"
#include "picture/picture_codec.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

using PictureFileTest = testing::TempFolder;

TEST_F(PictureFileTest, ReadsFilesAndTakesPcFilesAsFontPictures) {
  testing::WriteBytes(folder_ / "sheet.bmp", EncodePng(Picture{2, 1, {0xFF102030u, 0xFFFFFFFFu}, false}));
  EXPECT_EQ(ReadPictureFile(folder_ / "sheet.bmp").width, 2);  // by content, whatever the name
  testing::WriteBytes(folder_ / "FONT.PC", Bytes(kFontPageBytes, 0x40));
  EXPECT_EQ(ReadPictureFile(folder_ / "FONT.PC").pixels.front(), 0x40404040u);
  std::ofstream(folder_ / "small.pc", std::ios::binary) << "abc";
  EXPECT_THROW(ReadPictureFile(folder_ / "small.pc"), FontPageRefused);
  EXPECT_THROW(ReadPictureFile(folder_ / "missing.png"), std::runtime_error);
}

}  // namespace
}  // namespace tesnik
