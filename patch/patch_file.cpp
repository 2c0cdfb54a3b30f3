#include "patch/patch_file.h"

#include "core/native_files.h"

namespace tesnik {

DiskPatchFile::~DiskPatchFile() {
  if (file_ != nullptr) std::fclose(file_);
}

std::unique_ptr<DiskPatchFile> DiskPatchFile::Open(const std::filesystem::path& path) {
  auto file = std::make_unique<DiskPatchFile>();
  // Update opens an existing file without truncating it and never creates one.
  file->file_ = OpenFile(path, OpenMode::Update);
  if (file->file_ == nullptr) return nullptr;
  return file;
}

// Every read and write seeks first, which is also what the C streams ask between the two.
bool DiskPatchFile::Read(std::uint32_t offset, std::span<std::uint8_t> bytes) {
  return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 &&
         std::fread(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool DiskPatchFile::Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 &&
         std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool DiskPatchFile::Flush() { return FlushToDisk(file_); }

}  // namespace tesnik
