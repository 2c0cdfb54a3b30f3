#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tesnik {

// Reads bytes of a file at an offset; false when the whole span cannot be read.
using ByteReader = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> bytes)>;

// Whether the 106 records from `offset` read as the game's character table: its own records,
// or a table within what the patch writes.
bool ReadsAsCharacterTable(std::span<const std::uint8_t> records);

// Why the file of `size` bytes is not the game the patch map was made for, or empty when the
// text constants and the character table stand where the patch writes them. A table found
// elsewhere in the file is named by its offset.
std::string ForeignGameReason(const ByteReader& read, std::uint64_t size);

}  // namespace tesnik
