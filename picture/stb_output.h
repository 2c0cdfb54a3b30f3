#pragma once

#include <cstddef>

namespace tesnik {

// stb_image allocates the picture it returns itself. While a StbOutput lives on a thread, the
// decoder's first allocation on that thread of the picture's size (`bytes`, or one byte more, as
// the JPEG decoder asks; the buffer must hold bytes + 1) is `buffer` instead, so that stb decodes
// straight into the caller's pixels and no second full-size copy is made. What stb returns is
// checked against `buffer`: should another allocation of that size come first, the picture is
// copied as before, and nothing else changes. A null buffer lends nothing.
class StbOutput {
 public:
  StbOutput(void* buffer, std::size_t bytes);
  ~StbOutput();
  StbOutput(const StbOutput&) = delete;
  StbOutput& operator=(const StbOutput&) = delete;
};

// stb_image's allocation functions (STBI_MALLOC, STBI_REALLOC, STBI_FREE): the C library's,
// but for the buffer a StbOutput lends, which is handed out once and never freed here.
void* StbAllocate(std::size_t bytes);
void* StbReallocate(void* block, std::size_t bytes);
void StbFree(void* block);

// For the GIF decoder (stb_gif.h), which clears its working pictures right after allocating
// them: StbAllocateClear gives the lent buffer as StbAllocate does (the caller lends it clear),
// else a clear block of the C library's (calloc), and StbClear (stb's memset there) skips the
// first clearing of a block so given. The working picture the first frame never draws on then
// takes no memory, whatever the compiler makes of the allocation.
void* StbAllocateClear(std::size_t bytes);
void StbClear(void* block, int value, std::size_t bytes);

}  // namespace tesnik
