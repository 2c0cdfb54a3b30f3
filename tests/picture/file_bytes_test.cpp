/*
 * Checks that WriteFileSafely leaves exactly the given bytes and no other entry in the folder, and
 * that CheckFileHolds throws std::runtime_error when the file differs from the expected bytes
 * anywhere or in length.
 */
#include "picture/file_bytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/safe_file.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

using FileBytesTest = testing::TempFolder;

// A size that is no multiple of the pieces the file is read back in.
Bytes Pattern() {
  Bytes bytes(100003);
  // Multiplying by 7 modulo 251 makes neighbouring bytes differ, so a shifted or repeated piece
  // would not compare equal.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 % 251);
  return bytes;
}

TEST_F(FileBytesTest, WrittenSafelyReadsBackWhole) {
  const Bytes bytes = Pattern();
  WriteFileSafely(folder_ / "file", AsText(bytes));
  EXPECT_EQ(testing::ReadBytes(folder_ / "file"), bytes);
  EXPECT_NO_THROW(CheckFileHolds(folder_ / "file", bytes));
  EXPECT_EQ(Entries(), 1u);  // no temporary file left
}

TEST_F(FileBytesTest, ReadBackFindsADifferenceInAnyPieceAndAnyLength) {
  const Bytes bytes = Pattern();
  testing::WriteBytes(folder_ / "file", bytes);
  // One bit is flipped in the first, a middle and the last byte, so the read-back is tested in its
  // first, an inner and its final partial piece.
  for (const std::size_t at : {std::size_t{0}, std::size_t{40000}, bytes.size() - 1}) {
    Bytes other = bytes;
    other[at] ^= 1;
    EXPECT_THROW(CheckFileHolds(folder_ / "file", other), std::runtime_error) << at;
  }
  // Expected bytes one shorter or one longer than the file must both be refused, not just compared
  // over the common length.
  EXPECT_THROW(CheckFileHolds(folder_ / "file", Bytes(bytes.begin(), bytes.end() - 1)), std::runtime_error);
  Bytes longer = bytes;
  longer.push_back(0);
  EXPECT_THROW(CheckFileHolds(folder_ / "file", longer), std::runtime_error);
}

}  // namespace
}  // namespace tesnik
