#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tesnik {

// The bytes as the safe writer (core/safe_file) takes them.
inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Reads the file back and throws std::runtime_error unless it holds exactly the bytes.
void CheckFileHolds(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tesnik
