/*
 * Tests the readers of core/file_read: ReadWholeFile and ReadWholeFileText, bounded by a byte
 * limit, and ReadFileStart, which takes at most a given number of bytes. Failures come back as a
 * FileReadError carrying a FileReadFailure kind and a message that names the path through
 * DisplayPath.
 */
#include "core/file_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/native_files.h"
#include "tests/fifo_files.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

using FileReadTest = testing::TempFolder;

// Values cycle every 251 bytes, so a block read back from a wrong position does not compare equal
// by chance.
Bytes Counting(std::size_t count) {
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251);
  return bytes;
}

TEST_F(FileReadTest, AWholeFileReadsWithinItsLimitAndNotAByteOver) {
  const Bytes bytes = Counting(70001);  // over the first piece a file of unknown size is read in
  testing::WriteBytes(folder_ / "file", bytes);
  EXPECT_EQ(ReadWholeFile(folder_ / "file", bytes.size()), bytes);
  EXPECT_EQ(ReadWholeFileText(folder_ / "file", bytes.size()), testing::ReadAll(folder_ / "file"));
  testing::WriteBytes(folder_ / "empty", {});
  EXPECT_TRUE(ReadWholeFile(folder_ / "empty", 0).empty());
  try {
    // A limit one byte below the file's size must be refused as TooLarge, so the limit is
    // inclusive.
    ReadWholeFile(folder_ / "file", bytes.size() - 1);
    FAIL() << "read a file over its limit";
  } catch (const FileReadError& error) {
    EXPECT_EQ(error.Failure(), FileReadFailure::TooLarge);
    EXPECT_EQ(std::string(error.what()), "The file is too large: " + DisplayPath(folder_ / "file"));
  }
}

TEST_F(FileReadTest, TheStartOfAFileIsReadWhateverItsSize) {
  const Bytes bytes = Counting(5000);
  testing::WriteBytes(folder_ / "file", bytes);
  EXPECT_EQ(ReadFileStart(folder_ / "file", 100), Bytes(bytes.begin(), bytes.begin() + 100));
  // A count larger than the file returns the whole file, not an error.
  EXPECT_EQ(ReadFileStart(folder_ / "file", 1 << 20), bytes);
}

TEST_F(FileReadTest, WhatIsNoRegularFileIsRefusedWithTheReasonAndNeverWaitedOn) {
  const fs::path pipe = folder_ / "pipe";
  const bool fifo = test::MakeFifo(pipe);
  // MakeFifo must succeed exactly where the platform offers FIFOs, as kFifos says.
  ASSERT_EQ(fifo, test::kFifos);
  const struct {
    fs::path path;
    FileReadFailure failure;
    std::string what;
  } cases[] = {
      {{}, FileReadFailure::NoName, "No file name was given."},
      {folder_ / "missing", FileReadFailure::Missing, "No such file: " + DisplayPath(folder_ / "missing")},
      {folder_, FileReadFailure::NotRegular, "It is not a regular file: " + DisplayPath(folder_)},
      {pipe, FileReadFailure::NotRegular, "It is not a regular file: " + DisplayPath(pipe)},
  };
  for (const auto& c : cases) {
    // The pipe case only runs where a FIFO could be made.
    if (c.path == pipe && !fifo) continue;
    // Both readers must refuse each path with the same kind and message, and must not block on the
    // pipe.
    for (const bool whole : {true, false}) {
      try {
        if (whole) {
          ReadWholeFile(c.path, 1000);
        } else {
          ReadFileStart(c.path, 1000);
        }
        ADD_FAILURE() << c.what;
      } catch (const FileReadError& error) {
        EXPECT_EQ(error.Failure(), c.failure) << c.what;
        EXPECT_EQ(std::string(error.what()), c.what);
      }
    }
  }
}

}  // namespace
}  // namespace tesnik
