#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesnik {

// The whole content of a regular file. Throws std::runtime_error with a readable reason for
// anything but a regular file, for a file larger than maxBytes (checked before reading and
// again while reading) and when it cannot be opened or read.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The first `count` bytes of a regular file, or all of it when it is shorter; whatever its
// size, no more is read. Throws std::runtime_error as ReadFileBytes does.
std::vector<std::uint8_t> ReadFileStart(const std::filesystem::path& path, std::size_t count);

// The bytes as the safe writer (core/safe_file) takes them.
inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Reads the file back and throws std::runtime_error unless it holds exactly the bytes.
void CheckFileHolds(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tesnik
