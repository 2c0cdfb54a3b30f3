#pragma once

#include <filesystem>

#include "picture/picture.h"

namespace tesnik {

// A picture file: a *.pc file (any case) is read as a font picture (font_page.h), anything
// else is decoded by its content (picture/picture_codec.h). Throws PictureRefused,
// FontPageRefused or std::runtime_error with a readable reason.
Picture ReadPictureFile(const std::filesystem::path& path);

}  // namespace tesnik
