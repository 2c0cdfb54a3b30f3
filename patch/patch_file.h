#pragma once

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <span>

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
};

// A PatchFile on an existing file on disk, opened for reading and writing without
// truncating it; a missing file is never created. Flush reaches the disk (FlushToDisk), so a
// power cut after the patch cannot lose it.
class DiskPatchFile : public PatchFile {
 public:
  DiskPatchFile() = default;
  ~DiskPatchFile() override;
  DiskPatchFile(const DiskPatchFile&) = delete;
  DiskPatchFile& operator=(const DiskPatchFile&) = delete;

  // Nullptr when the file cannot be opened for reading and writing.
  static std::unique_ptr<DiskPatchFile> Open(const std::filesystem::path& path);

  bool Read(std::uint32_t offset, std::span<std::uint8_t> bytes) override;
  bool Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) override;
  bool Flush() override;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace tesnik
