// The one translation unit that holds the code of the stb libraries (Debian's libstb-dev);
// everything else includes their declarations only. Files are read and written by Tesnik's
// own code, so stb's stdio is left out, and only the picture formats Tesnik reads are built.
#include "picture/stb_output.h"

#define STB_IMAGE_IMPLEMENTATION
// The decoded picture may land in a buffer its caller lends (stb_output.h).
#define STBI_MALLOC(bytes) tesnik::StbAllocate(bytes)
#define STBI_REALLOC(block, bytes) tesnik::StbReallocate(block, bytes)
#define STBI_FREE(block) tesnik::StbFree(block)
#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
