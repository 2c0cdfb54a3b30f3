#include "game/picture_file.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/font_page.h"
#include "picture/picture_codec.h"

namespace tesnik {

Picture ReadPictureFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".pc") return ReadFontPageFile(path);
  return DecodePictureFile(path);
}

}  // namespace tesnik
