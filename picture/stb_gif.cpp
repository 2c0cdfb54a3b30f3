// A second, private build of stb_image for GIF alone (all its functions static to this file), with
// the C library's malloc: see stb_gif.h.
#include "picture/stb_gif.h"

#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_GIF
#include <stb/stb_image.h>

namespace tesnik {

StbGif DecodeStbGif(const std::uint8_t* bytes, int size, std::string& reason) {
  StbGif gif;
  int channels = 0;
  gif.rgba = {stbi_load_from_memory(bytes, size, &gif.width, &gif.height, &channels, 4), &std::free};
  if (!gif.rgba) reason = stbi_failure_reason();
  return gif;
}

}  // namespace tesnik
