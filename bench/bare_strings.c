/* The bare baseline of `tesnik strings`: reads a language file whole, decodes each string
 * (XOR 0xA5 up to its terminator), measures each line as GetStringLength does (a sum of the
 * lengths of its bytes, given per byte in a file of 256 little-endian 16-bit lengths after
 * the screen's width) and prints the strings whose widest line, centred on the screen's
 * middle, passes an edge. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned char* ReadAll(const char* name, long* size) {
  FILE* file = fopen(name, "rb");
  if (file == NULL) return NULL;
  fseek(file, 0, SEEK_END);
  *size = ftell(file);
  fseek(file, 0, SEEK_SET);
  unsigned char* bytes = malloc((size_t)*size + 1);
  if (bytes == NULL || fread(bytes, 1, (size_t)*size, file) != (size_t)*size) return NULL;
  fclose(file);
  return bytes;
}

static int Word(const unsigned char* bytes, long at) { return bytes[at] | bytes[at + 1] << 8; }

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  long widthsSize = 0, size = 0;
  unsigned char* widths = ReadAll(argv[1], &widthsSize);
  unsigned char* file = ReadAll(argv[2], &size);
  if (widths == NULL || file == NULL || widthsSize != 2 + 512 || size < 12) return 1;
  const int screen = Word(widths, 0);
  int lengths[256];
  for (int byte = 0; byte < 256; ++byte) lengths[byte] = (int16_t)Word(widths, 2 + 2 * byte);
  const long count = Word(file, 0) + Word(file, 2) + Word(file, 4);
  const long data = 12 + 2 * count;
  const long dataLength = Word(file, 6) + Word(file, 8) + Word(file, 10);
  if (data + dataLength > size) return 1;
  int tooWide = 0;
  for (long string = 0; string < count; ++string) {
    const long start = data + Word(file, 12 + 2 * string);
    const long end = string + 1 < count ? data + Word(file, 12 + 2 * (string + 1)) : data + dataLength;
    int widest = 0, length = 0;
    for (long at = start; at < end; ++at) {
      const unsigned char byte = file[at] ^ 0xA5;
      if (byte == 0) break;
      if (byte == '\n') {
        length = 0;
        continue;
      }
      length += lengths[byte];
      if (length > widest) widest = length;
    }
    const int left = screen / 2 - (widest >> 1);
    if (left < 0 || left + widest > screen) {
      printf("String %ld: %d pixels wide, %d past the left edge and %d past the right\n", string, widest,
             left < 0 ? -left : 0, left + widest > screen ? left + widest - screen : 0);
      ++tooWide;
    }
  }
  printf("%ld strings checked, %d too wide\n", count, tooWide);
  free(widths);
  free(file);
  return tooWide > 0 ? 1 : 0;
}
