/* The bare baseline of `tesnik font-pc`: a 256 x 256 picture read with stb and written as
 * blue, green, red and alpha bytes, then flushed to the disk with its folder, as every file the
 * commands write is. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
  if (pixels == NULL || width != 256 || height != 256) return 1;
  for (int i = 0; i < width * height; ++i) {
    const unsigned char red = pixels[4 * i];
    pixels[4 * i] = pixels[4 * i + 2];
    pixels[4 * i + 2] = red;
  }
  FILE* out = fopen(argv[2], "wb");
  if (out == NULL || fwrite(pixels, 4, (size_t)(width * height), out) != (size_t)(width * height)) return 1;
  stbi_image_free(pixels);
  if (fflush(out) != 0 || fsync(fileno(out)) != 0 || fclose(out) != 0) return 1;
  char folderName[4096];
  strncpy(folderName, argv[2], sizeof folderName - 1);
  folderName[sizeof folderName - 1] = 0;
  const int folder = open(dirname(folderName), O_RDONLY | O_DIRECTORY);
  if (folder < 0 || fsync(folder) != 0) return 1;
  return close(folder) == 0 ? 0 : 1;
}
