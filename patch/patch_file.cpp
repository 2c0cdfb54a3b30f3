#include "patch/patch_file.h"

namespace tesnik {

std::unique_ptr<DiskPatchFile> DiskPatchFile::Open(const std::filesystem::path& path) {
  auto file = std::make_unique<DiskPatchFile>();
  // in|out opens an existing file without truncating it and never creates one.
  file->file_.open(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file->file_.is_open()) return nullptr;
  return file;
}

bool DiskPatchFile::Read(std::uint32_t offset, std::span<std::uint8_t> bytes) {
  file_.clear();
  file_.seekg(offset);
  file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file_.good() && static_cast<std::size_t>(file_.gcount()) == bytes.size();
}

bool DiskPatchFile::Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  file_.clear();
  file_.seekp(offset);
  file_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file_.good();
}

bool DiskPatchFile::Flush() {
  file_.flush();
  return file_.good();
}

}  // namespace tesnik
