#pragma once

#include <cstdint>

class QIODevice;

namespace tesnik {

enum class BmpVerdict {
  NotBmp,    // no "BM" signature: another format's decoder decides
  Complete,  // headers and pixel data are all there
  Damaged,   // headers cut short, or pixel data ending before the headers say
  TooLarge,  // wider or higher than the largest side asked for
};

// Checks a BMP's headers (the OS/2 core header, BITMAPINFOHEADER and every later one) and
// that its pixel data is all in the file: for uncompressed and bit-field pictures of any
// depth by size, for RLE4 and RLE8 by walking the runs up to their end. Qt's decoder leaves
// the part of a short file it cannot read uninitialised, so such a file must not reach it.
// A side over `maxSide` is too large, judged from the header alone. Reads from the start of
// `file` and leaves it positioned there.
BmpVerdict CheckBmp(QIODevice& file, std::int64_t maxSide);

}  // namespace tesnik
