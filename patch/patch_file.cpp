#include "patch/patch_file.h"

#include <cstring>

namespace tesnik {

DiskPatchFile::DiskPatchFile(const std::filesystem::path& path) : file_(path, OpenMode::Update) {}

std::unique_ptr<DiskPatchFile> DiskPatchFile::Open(const std::filesystem::path& path, std::string& failure) {
  auto file = std::make_unique<DiskPatchFile>(path);
  const std::string name = DisplayPath(path);
  switch (file->file_.State()) {
    case RegularFile::Result::Opened:
      break;
    case RegularFile::Result::Missing:
      failure = name + " is no longer there.";
      return nullptr;
    case RegularFile::Result::NotRegular:
      failure = name + " is not a regular file.";
      return nullptr;
    case RegularFile::Result::Failed:
      failure = "Cannot open " + name + " for writing: " + std::strerror(file->file_.Error()) + ".";
      if (const std::string advice = RightsAdvice(file->file_.Error()); !advice.empty()) failure += " " + advice;
      return nullptr;
  }
  // Held until the patch is read back, so that two patches never run into each other's backup.
  // A file system without locks patches as before.
  file->lock_.emplace(file->file_.Stream());
  if (file->lock_->State() == FileLock::Result::Busy) {
    failure = DisplayPath(path.filename()) + " is being patched by another program";
    return nullptr;
  }
  return file;
}

// Every read and write seeks first, which is also what the C streams ask between the two.
bool DiskPatchFile::Read(std::uint32_t offset, std::span<std::uint8_t> bytes) {
  return std::fseek(file_.Stream(), static_cast<long>(offset), SEEK_SET) == 0 &&
         std::fread(bytes.data(), 1, bytes.size(), file_.Stream()) == bytes.size();
}

bool DiskPatchFile::Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  return std::fseek(file_.Stream(), static_cast<long>(offset), SEEK_SET) == 0 &&
         std::fwrite(bytes.data(), 1, bytes.size(), file_.Stream()) == bytes.size();
}

bool DiskPatchFile::Flush() { return FlushToDisk(file_.Stream()); }

}  // namespace tesnik
