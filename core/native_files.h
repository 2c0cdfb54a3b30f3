#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace tesnik {

// The one place where the file system differs between platforms.
//
// Texts that name files (a preset's game folder, the command line's arguments, paths in
// messages) are in the local 8-bit code page, as the game's tools keep them. On POSIX their
// bytes are the path; on Windows, where paths are UTF-16, they pass through the ANSI code page.
std::filesystem::path PathFromLocal(std::string_view text);
std::string LocalFromPath(const std::filesystem::path& path);

enum class OpenMode {
  Read,       // an existing file, for reading
  Update,     // an existing file, for reading and writing, created or truncated never
  CreateNew,  // a new file for writing; fails with EEXIST when the name is taken
};

// A binary C stream on the path (wide on Windows), or nullptr with errno set.
std::FILE* OpenFile(const std::filesystem::path& path, OpenMode mode);

}  // namespace tesnik
