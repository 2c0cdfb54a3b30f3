/* The bare baseline of `tesnik font-pc`: a 256 x 256 picture read with stb and written as
 * blue, green, red and alpha bytes. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stdio.h>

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
  return fclose(out) == 0 ? 0 : 1;
}
