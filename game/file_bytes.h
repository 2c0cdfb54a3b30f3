#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tesnik {

// The whole content of a regular file. Throws std::runtime_error with a readable reason for
// anything but a regular file, for a file larger than maxBytes (checked before reading and
// again while reading) and when it cannot be opened or read.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The file that replacing `path` writes: the target of a symbolic link, else the path. Throws
// std::runtime_error with a readable reason for a target that exists and is not a regular
// file, or is marked read-only.
std::filesystem::path ReplaceableTarget(const std::filesystem::path& path);

// Replaces the file with the bytes: they go to a new temporary file beside it, created
// exclusively, that is flushed and renamed over the target only once complete. A symbolic
// link has its target replaced; a target that ReplaceableTarget refuses is left alone.
// Throws std::runtime_error with a readable reason; the target is then left as it was.
void ReplaceFileWith(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Reads the file back and throws std::runtime_error unless it holds exactly the bytes.
void CheckFileHolds(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Bytes made piece by piece, so that a large file needs no buffer of its size: fills `chunk`
// with the bytes from `offset` on.
using ByteSource = std::function<void(std::size_t offset, std::span<std::uint8_t> chunk)>;

// The same for `size` bytes made by `source`, which may be called more than once for a piece.
void ReplaceFileWith(const std::filesystem::path& path, std::size_t size, const ByteSource& source);
void CheckFileHolds(const std::filesystem::path& path, std::size_t size, const ByteSource& source);

}  // namespace tesnik
