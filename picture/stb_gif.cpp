// A second, private build of stb_image for GIF alone (all its functions static to this file),
// whose working pictures start clear without being written: see stb_gif.h.
#include "picture/stb_gif.h"

#include <cstring>

#include "picture/stb_output.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_GIF
#define STBI_MALLOC(bytes) tesnik::StbAllocateClear(bytes)
#define STBI_REALLOC(block, bytes) tesnik::StbReallocate(block, bytes)
#define STBI_FREE(block) tesnik::StbFree(block)
// <cstring> has declared memset above: from here on stb's clearing goes through StbClear.
#define memset(block, value, bytes) tesnik::StbClear(block, value, bytes)
#include <stb/stb_image.h>
#undef memset

namespace tesnik {

StbGif DecodeStbGif(const std::uint8_t* bytes, int size, std::string& reason) {
  StbGif gif;
  int channels = 0;
  gif.rgba = {stbi_load_from_memory(bytes, size, &gif.width, &gif.height, &channels, 4), &StbFree};
  if (!gif.rgba) reason = stbi_failure_reason();
  return gif;
}

}  // namespace tesnik
