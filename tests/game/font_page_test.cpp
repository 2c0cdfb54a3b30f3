/*
 * Checks the font page format. EncodeFontPage writes a 256 by 256 picture as 262,144 bytes of
 * blue, green, red and alpha per pixel, rows from the top. DecodeFontPage reads them back with
 * alpha kept and refuses any other size with a FontPageRefused message giving the byte count.
 * ReadFontPageFile and WriteFontPageFile move pages through files. A write keeps one .bak of the
 * file it first replaced and returns whether it made that backup now.
 */
#include "game/font_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/picture_file.h"
#include "picture/picture_codec.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// A page whose every pixel differs in each of its four bytes, so a swapped channel or row shows.
Picture TestPage() {
  Picture page{kFontPageSide, kFontPageSide, {}, true};
  for (int y = 0; y < kFontPageSide; ++y) {
    for (int x = 0; x < kFontPageSide; ++x) {
      // Alpha is 7x+y, red x, green y and blue x^y, each reduced to a byte.
      const auto a = static_cast<std::uint32_t>((x * 7 + y) & 0xFF);
      page.pixels.push_back(a << 24 | static_cast<std::uint32_t>(x) << 16 | static_cast<std::uint32_t>(y) << 8 |
                            static_cast<std::uint32_t>((x ^ y) & 0xFF));
    }
  }
  return page;
}

TEST(FontPageTest, EachPixelIsStoredAsBlueGreenRedAlphaWithRowsFromTheTop) {
  Picture page{kFontPageSide, kFontPageSide, std::vector<std::uint32_t>(kFontPageSide * kFontPageSide, 0), true};
  // 0x80112233 is alpha 0x80, red 0x11, green 0x22 and blue 0x33, so it is stored as 33 22 11 80.
  page.pixels[0] = 0x80112233u;                        // top left
  page.pixels[kFontPageSide - 1] = 0x01445566u;        // top right
  page.pixels[kFontPageSide * 255] = 0xFFA0B0C0u;      // bottom left
  const Bytes bytes = EncodeFontPage(page);
  ASSERT_EQ(bytes.size(), kFontPageBytes);
  EXPECT_EQ((Bytes{bytes.begin(), bytes.begin() + 4}), (Bytes{0x33, 0x22, 0x11, 0x80}));
  // Each row is 256 * 4 = 1024 bytes, so the top right pixel starts at 1020 and the bottom row at
  // 255 * 1024.
  EXPECT_EQ((Bytes{bytes.begin() + 1020, bytes.begin() + 1024}), (Bytes{0x66, 0x55, 0x44, 0x01}));
  EXPECT_EQ((Bytes{bytes.begin() + 255 * 1024, bytes.begin() + 255 * 1024 + 4}), (Bytes{0xC0, 0xB0, 0xA0, 0xFF}));
}

TEST(FontPageTest, DecodingReadsTheSameOrderAndKeepsAlpha) {
  Bytes bytes(kFontPageBytes, 0);
  const Bytes first{0x10, 0x20, 0x30, 0x00};
  std::copy(first.begin(), first.end(), bytes.begin());
  const Bytes last{0x01, 0x02, 0x03, 0x7F};
  std::copy(last.begin(), last.end(), bytes.end() - 4);
  const Picture page = DecodeFontPage(bytes);
  EXPECT_EQ(page.width, 256);
  EXPECT_EQ(page.height, 256);
  EXPECT_TRUE(page.hasAlpha);
  // Blue 10, green 20, red 30 and alpha 0 come back as 0x00302010; alpha 0 survives because a
  // decoded page has alpha.
  EXPECT_EQ(page.pixels.front(), 0x00302010u);
  EXPECT_EQ(page.pixels.back(), 0x7F030201u);
}

TEST(FontPageTest, BytesAndPixelsRoundTrip) {
  const Picture page = TestPage();
  const Bytes bytes = EncodeFontPage(page);
  EXPECT_EQ(DecodeFontPage(bytes), page);
  // Both directions are checked, so neither encoding nor decoding may lose or reorder a byte.
  EXPECT_EQ(EncodeFontPage(DecodeFontPage(bytes)), bytes);
}

TEST(FontPageTest, OtherSizesAreRefusedWithTheirByteCount) {
  // The message gives both counts with comma thousand separators, even for 0 bytes.
  const struct {
    std::size_t size;
    const char* reason;
  } cases[] = {
      {0, "not a font picture: 0 bytes, 262,144 expected"},
      {1000, "not a font picture: 1,000 bytes, 262,144 expected"},
      {kFontPageBytes - 1, "not a font picture: 262,143 bytes, 262,144 expected"},
      {kFontPageBytes + 4, "not a font picture: 262,148 bytes, 262,144 expected"},
  };
  for (const auto& c : cases) {
    try {
      DecodeFontPage(Bytes(c.size, 0));
      ADD_FAILURE() << c.size << " bytes were taken";
    } catch (const FontPageRefused& refused) {
      EXPECT_EQ(std::string(refused.what()), c.reason);
    }
  }
}

TEST(FontPageTest, OnlyA256By256PictureIsEncoded) {
  // A wrong width and a pixel list shorter than 256 * 256 are both invalid_argument.
  EXPECT_THROW(EncodeFontPage(Picture{255, 256, std::vector<std::uint32_t>(255 * 256), true}), std::invalid_argument);
  EXPECT_THROW(EncodeFontPage(Picture{256, 256, std::vector<std::uint32_t>(10), true}), std::invalid_argument);
}

class FontPageFileTest : public testing::TempFolder {
 protected:
  const fs::path target = folder_ / "font.pc";
};

TEST_F(FontPageFileTest, AFileInAndOutGivesTheSameBytes) {
  Bytes original = EncodeFontPage(TestPage());
  testing::WriteBytes(target, original);
  const Picture page = ReadFontPageFile(target);
  const fs::path copy = folder_ / "copy.pc";
  // copy.pc did not exist, so no backup is made and the write returns false.
  EXPECT_FALSE(WriteFontPageFile(copy, page));
  EXPECT_EQ(testing::ReadBytes(copy), original);
  // Through PNG and back as well.
  WritePngFile(folder_ / "font.png", page);
  // PNG keeps the alpha, so the same picture comes back.
  EXPECT_EQ(ReadPictureFile(folder_ / "font.png"), page);
}

TEST_F(FontPageFileTest, TheFirstWriteKeepsTheOldFileOnceAsBak) {
  const Bytes first(kFontPageBytes, 0x11);
  testing::WriteBytes(target, first);
  Picture page = TestPage();
  // Replacing an existing font.pc returns true and keeps its bytes as font.pc.bak.
  EXPECT_TRUE(WriteFontPageFile(target, page));
  EXPECT_EQ(testing::ReadBytes(folder_ / "font.pc.bak"), first);
  EXPECT_EQ(testing::ReadBytes(target), EncodeFontPage(page));

  page.pixels[5] = 0x12345678u;
  // With a backup already there, the second write returns false and font.pc.bak still holds the
  // very first bytes.
  EXPECT_FALSE(WriteFontPageFile(target, page));
  EXPECT_EQ(testing::ReadBytes(folder_ / "font.pc.bak"), first);
  EXPECT_EQ(testing::ReadBytes(target), EncodeFontPage(page));
  EXPECT_EQ(Entries(), 2u);  // no temporary file stays
}

TEST_F(FontPageFileTest, ReadingRefusesOtherSizesAndFolders) {
  testing::WriteBytes(target, Bytes(1000, 0));
  try {
    ReadFontPageFile(target);
    ADD_FAILURE() << "a 1,000-byte file was read";
  } catch (const FontPageRefused& refused) {
    EXPECT_EQ(std::string(refused.what()), "not a font picture: 1,000 bytes, 262,144 expected");
  }
  // A folder or a missing path fails as a runtime_error rather than a size refusal.
  EXPECT_THROW(ReadFontPageFile(folder_), std::runtime_error);
  EXPECT_THROW(ReadFontPageFile(folder_ / "missing.pc"), std::runtime_error);
}

TEST_F(FontPageFileTest, AFolderInTheTargetsPlaceIsLeftAlone) {
  fs::create_directory(target);
  // Refused before any backup or temporary file is made.
  EXPECT_THROW(WriteFontPageFile(target, TestPage()), std::runtime_error);
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_FALSE(fs::exists(folder_ / "font.pc.bak"));
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FontPageFileTest, AReadOnlyFontPcIsLeftAlone) {
  const Bytes first(kFontPageBytes, 0x55);
  testing::WriteBytes(target, first);
  fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Writing over a read-only file throws and leaves the file and the folder as they were, with no
  // backup.
  EXPECT_THROW(WriteFontPageFile(target, TestPage()), std::runtime_error);
  fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(testing::ReadBytes(target), first);
  EXPECT_EQ(Entries(), 1u);  // no backup of a file left alone
}

TEST_F(FontPageFileTest, AWrongSizedPictureWritesNothing) {
  const Bytes first(kFontPageBytes, 0x22);
  testing::WriteBytes(target, first);
  // The picture's size is checked before the file is touched.
  EXPECT_THROW(WriteFontPageFile(target, Picture{16, 16, std::vector<std::uint32_t>(256), true}),
               std::invalid_argument);
  EXPECT_EQ(testing::ReadBytes(target), first);
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
}  // namespace tesnik
