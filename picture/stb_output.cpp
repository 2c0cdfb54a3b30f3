#include "picture/stb_output.h"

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

}  // namespace

StbOutput::StbOutput(void* buffer, std::size_t bytes) { lent = {buffer, bytes, false}; }

StbOutput::~StbOutput() { lent = {}; }

void* StbAllocate(std::size_t bytes) {
  if (lent.buffer != nullptr && !lent.handedOut && (bytes == lent.bytes || bytes == lent.bytes + 1)) {
    lent.handedOut = true;
    return lent.buffer;
  }
  return std::malloc(bytes);
}

void* StbReallocate(void* block, std::size_t bytes) {
  if (!IsLent(block)) return std::realloc(block, bytes);
  // The lent buffer cannot grow: its content moves to a block of the C library's.
  void* moved = std::malloc(bytes);
  if (moved != nullptr) std::memcpy(moved, block, bytes < lent.bytes ? bytes : lent.bytes);
  return moved;
}

void StbFree(void* block) {
  if (!IsLent(block)) std::free(block);
}

}  // namespace tesnik
