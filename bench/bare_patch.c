/* The bare baseline of `tesnik patch`: the same runs written to the executable, each at its
 * offset through one stream, with one flush to the disk at the end, as the patch flushes, under
 * the same lock. The runs come
 * from a file of offset, length and bytes. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  FILE* runs = fopen(argv[1], "rb");
  FILE* exe = fopen(argv[2], "r+b");
  if (runs == NULL || exe == NULL || flock(fileno(exe), LOCK_EX | LOCK_NB) != 0) return 1;
  uint32_t head[2];
  unsigned char bytes[4096];
  while (fread(head, sizeof head, 1, runs) == 1) {
    if (head[1] > sizeof bytes || fread(bytes, 1, head[1], runs) != head[1]) return 1;
    if (fseek(exe, (long)head[0], SEEK_SET) != 0 || fwrite(bytes, 1, head[1], exe) != head[1]) return 1;
  }
  if (fflush(exe) != 0 || fsync(fileno(exe)) != 0) return 1;
  fclose(runs);
  return fclose(exe) == 0 ? 0 : 1;
}
