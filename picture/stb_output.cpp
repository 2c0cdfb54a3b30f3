#include "picture/stb_output.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace tesnik {

namespace {

struct Lent {
  void* buffer = nullptr;
  std::size_t bytes = 0;
  bool handedOut = false;
};

thread_local Lent lent;

bool IsLent(const void* block) { return block != nullptr && block == lent.buffer; }

// Blocks known to be clear since they were given out, with their sizes: the GIF decoder's three.
struct ClearBlock {
  void* block = nullptr;
  std::size_t bytes = 0;
};
thread_local std::array<ClearBlock, 4> clearBlocks;

void Forget(const void* block) {
  for (ClearBlock& clear : clearBlocks) {
    if (clear.block == block) clear = {};
  }
}

void Remember(void* block, std::size_t bytes) {
  for (ClearBlock& clear : clearBlocks) {
    if (clear.block == nullptr) {
      clear = {block, bytes};
      return;
    }
  }
}

}  // namespace

StbOutput::StbOutput(void* buffer, std::size_t bytes) { lent = {buffer, bytes, false}; }

StbOutput::~StbOutput() { lent = {}; }

namespace {

// The lent buffer, the first time a block of its size is asked for; else null.
void* TakeLent(std::size_t bytes) {
  if (lent.buffer != nullptr && !lent.handedOut && (bytes == lent.bytes || bytes == lent.bytes + 1)) {
    lent.handedOut = true;
    return lent.buffer;
  }
  return nullptr;
}

}  // namespace

void* StbAllocate(std::size_t bytes) {
  void* block = TakeLent(bytes);
  return block != nullptr ? block : std::malloc(bytes);
}

void* StbReallocate(void* block, std::size_t bytes) {
  Forget(block);
  if (!IsLent(block)) return std::realloc(block, bytes);
  // The lent buffer cannot grow: its content moves to a block of the C library's.
  void* moved = std::malloc(bytes);
  if (moved != nullptr) std::memcpy(moved, block, bytes < lent.bytes ? bytes : lent.bytes);
  return moved;
}

void StbFree(void* block) {
  Forget(block);
  if (!IsLent(block)) std::free(block);
}

void* StbAllocateClear(std::size_t bytes) {
  void* block = TakeLent(bytes);
  if (block == nullptr) block = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (block != nullptr) Remember(block, bytes);
  return block;
}

void StbClear(void* block, int value, std::size_t bytes) {
  for (ClearBlock& clear : clearBlocks) {
    if (value == 0 && block != nullptr && clear.block == block && bytes <= clear.bytes) {
      clear = {};
      return;
    }
  }
  std::memset(block, value, bytes);
}

}  // namespace tesnik
