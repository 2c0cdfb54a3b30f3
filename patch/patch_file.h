#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/native_files.h"

namespace tesnik {

// Positioned reads and writes on the file being patched. The patch goes through this so
// that a failing disk can be stood in for.
class PatchFile {
 public:
  virtual ~PatchFile() = default;
  // False when the whole span could not be read or written at that offset.
  virtual bool Read(std::uint32_t offset, std::span<std::uint8_t> bytes) = 0;
  virtual bool Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) = 0;
  // Pushes the written bytes to the file, and on a disk down to the disk; false when that fails.
  virtual bool Flush() = 0;
  // Which file was opened, as it was when opened.
  virtual FileIdentity Identity() const = 0;
};

// A PatchFile on an existing regular file on disk, opened once for reading and writing without
// truncating it, without waiting on a pipe, and locked against a second patch; a missing file
// is never created. Flush reaches the disk (FlushToDisk), so a power cut after the patch
// cannot lose it.
class DiskPatchFile : public PatchFile {
 public:
  explicit DiskPatchFile(const std::filesystem::path& path);
  DiskPatchFile(const DiskPatchFile&) = delete;
  DiskPatchFile& operator=(const DiskPatchFile&) = delete;

  // Nullptr with the reason in `failure` when the file cannot be opened as a regular file for
  // reading and writing, or another patch holds it.
  static std::unique_ptr<DiskPatchFile> Open(const std::filesystem::path& path, std::string& failure);

  bool Read(std::uint32_t offset, std::span<std::uint8_t> bytes) override;
  bool Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) override;
  bool Flush() override;
  FileIdentity Identity() const override { return file_.Identity(); }

 private:
  RegularFile file_;
  std::optional<FileLock> lock_;
};

}  // namespace tesnik
