#include "game/language_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace tesnik {
namespace {

// A file made by hand: two common strings, one PSX and one PC string, "Hi", "", "\xA5" (Ñ,
// whose XOR with the key is a zero byte) and "A\tB", each XOR 0xA5 with a plain zero after it.
Bytes HandMade() {
  return {
      2, 0, 1, 0, 1, 0, 3, 0, 3, 0, 4, 0,  // the six counts, little-endian
      0, 0, 3, 0, 4, 0, 6, 0,              // four offsets into the string data
      'H' ^ 0xA5, 'i' ^ 0xA5, 0,           // "Hi"
      0,                                   // ""
      0x00, 0,                             // Ñ
      'A' ^ 0xA5, 9 ^ 0xA5, 'B' ^ 0xA5, 0, // "A\tB"
  };
}

std::vector<std::string> Texts(const LanguageFile& file) {
  std::vector<std::string> texts;
  for (const LanguageString& string : file.strings) texts.emplace_back(string.bytes);
  return texts;
}

std::vector<int> Numbers(const LanguageFile& file) {
  std::vector<int> numbers;
  for (const LanguageString& string : file.strings) numbers.push_back(string.number);
  return numbers;
}

void SetWord(Bytes& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

TEST(LanguageFile, ReadsEveryGroupOfStringsByTheHeadersCounts) {
  const Bytes bytes = HandMade();
  const LanguageFile file = ReadLanguageFile(bytes);
  EXPECT_TRUE(file.Sound()) << file.failure;
  EXPECT_EQ(file.header, (LanguageFileHeader{2, 1, 1, 3, 3, 4}));
  EXPECT_EQ(Texts(file), (std::vector<std::string>{"Hi", "", "\xA5", "A\tB"}));
  EXPECT_EQ(Numbers(file), (std::vector<int>{0, 1, 2, 3}));
}

TEST(LanguageFile, WrittenStringsReadBackTheSame) {
  const std::vector<std::string> strings = {"Tomb", "\x82t\xA5", "", std::string(300, 'x'), "a\nb\x03"};
  const LanguageFile file = ReadLanguageFile(WriteLanguageFile(strings));
  EXPECT_TRUE(file.Sound()) << file.failure;
  EXPECT_EQ(Texts(file), strings);
}

TEST(LanguageFile, AZeroAfterDecodingEndsTheStringAsPrintStringReadsIt) {
  const LanguageFile file = ReadLanguageFile(WriteLanguageFile({std::string("ab\0cd", 5), "e"}));
  EXPECT_EQ(Texts(file), (std::vector<std::string>{"ab", "e"}));
}

// Each malformed file says why, and keeps the strings that lie soundly in it.
TEST(LanguageFile, RefusesWhatPointsOutsideAndKeepsWhatCanBeRead) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<int> kept;
    const char* reason;
  };
  Bytes countsPastEnd = HandMade();
  countsPastEnd.resize(countsPastEnd.size() - 3);  // the data ends inside string 3
  Bytes tableCut = HandMade();
  tableCut.resize(15);
  Bytes outOfOrder = HandMade();
  SetWord(outOfOrder, 14, 5);  // string 1 starts after string 2
  Bytes outside = HandMade();
  SetWord(outside, 16, 40);  // string 2 starts past the data
  Bytes noTerminator = HandMade();
  noTerminator[12 + 8 + 2] = 'x';  // the byte after "Hi"
  Bytes lastUnended = HandMade();
  lastUnended.back() = 7;
  Bytes headerTooBig = HandMade();
  SetWord(headerTooBig, 0, 60000);
  const Case cases[] = {
      {"empty", {}, {}, "The file holds 0 bytes, fewer than the 12 of its header."},
      {"header cut", Bytes(7, 0), {}, "The file holds 7 bytes, fewer than the 12 of its header."},
      {"offsets cut", tableCut, {},
       "The header counts 4 strings, but the file ends inside their offsets (1 offset in it)."},
      {"counts past the end", countsPastEnd, {0, 1, 2},
       "The header counts 10 bytes of string data, but the file holds only 7 after the offsets. 1 string of 4 could "
       "not be read."},
      {"offsets out of order", outOfOrder, {0, 2, 3},
       "String 1 ends before it starts: it starts at byte 5 of the string data and the next string at byte 4. 1 "
       "string of 4 could not be read."},
      {"offset outside", outside, {0, 3},
       "String 1 runs to byte 40 of the string data, which holds 10 bytes. 2 strings of 4 could not be read."},
      {"no terminator", noTerminator, {0, 1, 2, 3}, "String 0 has no terminator: its last byte is 120, not 0."},
      {"last string unended", lastUnended, {0, 1, 2, 3}, "String 3 has no terminator: its last byte is 7, not 0."},
      {"more strings than the file", headerTooBig, {},
       "The header counts 60002 strings, but the file ends inside their offsets (9 offsets in it)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LanguageFile file = ReadLanguageFile(c.bytes);
    EXPECT_FALSE(file.Sound());
    EXPECT_EQ(file.failure, c.reason);
    EXPECT_EQ(Numbers(file), c.kept);
  }
}

TEST(LanguageFile, WhatIsKeptOfAStringWithoutTerminatorIsWhatTheGameDecodes) {
  Bytes bytes = HandMade();
  bytes[12 + 8 + 2] = 'x' ^ 0xA5;
  const LanguageFile file = ReadLanguageFile(bytes);
  EXPECT_EQ(file.strings.front().bytes, "Hi");
}

class LanguageFileOnDisk : public testing::TempFolder {};

TEST_F(LanguageFileOnDisk, ReadsOnlyWhatTheHeaderCanDescribeOfAHugeFile) {
  const std::filesystem::path path = folder_ / "ENGLISH.DAT";
  testing::WriteBytes(path, WriteLanguageFile({"Lara", "Croft"}));
  // 64 MB after the strings: the game copies only what its header counts.
  std::filesystem::resize_file(path, 64u << 20);
  const LanguageFile file = ReadLanguageFile(path);
  EXPECT_TRUE(file.Sound()) << file.failure;
  EXPECT_EQ(Texts(file), (std::vector<std::string>{"Lara", "Croft"}));
}

TEST_F(LanguageFileOnDisk, SaysWhyAFileCannotBeRead) {
  EXPECT_THROW(ReadLanguageFile(folder_ / "missing.dat"), std::runtime_error);
  EXPECT_THROW(ReadLanguageFile(folder_), std::runtime_error);
}

// Offsets that alternate 0 and 65,000 make every other string the same 64,999 bytes: they are
// kept once, in the file's decoded data, and checked and shown up to a bound.
TEST(LanguageFileTest, OverlappingStringsShareTheFilesBytes) {
  constexpr int kCount = 2000;
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(kCount & 0xFF), static_cast<std::uint8_t>(kCount >> 8),
                                     0, 0, 0, 0, 0xE9, 0xFD, 0, 0, 0, 0};  // 65,001 bytes of data
  for (int i = 0; i < kCount; ++i) {
    const int offset = i % 2 == 0 ? 0 : 65000;
    bytes.push_back(static_cast<std::uint8_t>(offset & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(offset >> 8));
  }
  bytes.insert(bytes.end(), 65000, 'A' ^ 0xA5);
  bytes.push_back(0);
  const LanguageFile file = ReadLanguageFile(bytes);
  // The odd strings end before they start, but the last, which runs to the data's end: empty.
  ASSERT_EQ(file.strings.size(), kCount / 2u + 1);
  ASSERT_NE(file.data, nullptr);
  EXPECT_EQ(file.data->size(), 65001u);
  for (int i = 0; i < kCount / 2; ++i) {
    EXPECT_EQ(file.strings[static_cast<std::size_t>(i)].bytes.size(), 64999u);
    EXPECT_EQ(file.strings[static_cast<std::size_t>(i)].bytes.data(), file.data->data());
  }
  EXPECT_EQ(file.strings.back().bytes, "");
  const std::vector<std::string> checked = CheckedStrings(file);
  ASSERT_EQ(checked.size(), file.strings.size());
  EXPECT_EQ(checked[0], std::string(kLongestCheckedString, 'A'));
  EXPECT_EQ(CutNote(file.strings[0]), "longer than the 256 bytes checked: 64,999 bytes");
  EXPECT_EQ(CutNote({0, "short"}), "");
}

}  // namespace
}  // namespace tesnik
