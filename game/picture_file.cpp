/*
 * Chooses how to read a picture file by its extension: .pc files are font pictures, others are
 * decoded.
 */
#include "game/picture_file.h"

#include <string>

#include "core/ascii_case.h"
#include "game/font_page.h"
#include "picture/picture_codec.h"

namespace tesnik {

Picture ReadPictureFile(const std::filesystem::path& path) {
  // Lowering the extension first makes .PC or .Pc match too.
  if (AsciiLower(path.extension().string()) == ".pc") return ReadFontPageFile(path);
  return DecodePictureFile(path);
}

}  // namespace tesnik
