#include "picture/picture_codec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/file_read.h"
#include "core/safe_file.h"
#include "picture/file_bytes.h"
#include "picture/picture_check.h"
#include "picture/stb_gif.h"
#include "picture/stb_output.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin(),
                                                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

// A PNG's transparency chunk (tRNS) comes before its first data chunk.
bool PngHasTransparencyChunk(std::span<const std::uint8_t> bytes) {
  std::size_t at = 8;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t length = BigEndian32(bytes, at);
    const std::string_view type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
    if (type == "tRNS") return true;
    if (type == "IDAT" || type == "IEND" || length > bytes.size()) return false;
    at += 12 + static_cast<std::size_t>(length);
  }
  return false;
}

// The BMP header fields read here: its size at 14, bits per pixel at 28, compression at 30,
// and in headers of 56 bytes or more the alpha mask at 66.
constexpr std::uint32_t kBmpNoCompression = 0;

bool BmpIsPlain32Bit(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 34 && LittleEndian(bytes, 14, 4) >= 40 && LittleEndian(bytes, 28, 2) == 32 &&
         LittleEndian(bytes, 30, 4) == kBmpNoCompression;
}

bool BmpNamesAlpha(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 70 && LittleEndian(bytes, 14, 4) >= 56 && LittleEndian(bytes, 28, 2) == 32 &&
         LittleEndian(bytes, 30, 4) != kBmpNoCompression && LittleEndian(bytes, 66, 4) != 0;
}

constexpr const char* kSizeDiffers = "The picture cannot be read: its size differs from what its header says.";

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// A BMP, a JPEG, a GIF or an 8-bit PNG, decoded into the picture's own pixels (stb_output.h),
// then reordered in place: the picture is held once. `picture` comes with its size.
void DecodeInto(Picture& picture, std::span<const std::uint8_t> bytes, bool gif, int& channels) {
  const auto* data = bytes.data();
  const int size = static_cast<int>(bytes.size());
  const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  // The JPEG decoder asks for one byte more than the pixels (stb_output.h).
  picture.pixels.reserve(count + 1);
  picture.pixels.resize(count);
  std::unique_ptr<stbi_uc, void (*)(void*)> rgba(nullptr, stbi_image_free);
  std::string failure;
  int width = 0;
  int height = 0;
  {
    const StbOutput output(picture.pixels.data(), count * sizeof(std::uint32_t));
    if (gif) {
      StbGif frame = DecodeStbGif(data, size, failure);
      width = frame.width;
      height = frame.height;
      rgba = {frame.rgba.release(), frame.rgba.get_deleter()};
    } else {
      rgba.reset(stbi_load_from_memory(data, size, &width, &height, &channels, 4));
      if (!rgba) failure = stbi_failure_reason();
    }
  }
  if (!rgba) throw PictureRefused("The picture cannot be read: " + failure);
  if (width != picture.width || height != picture.height) throw PictureRefused(kSizeDiffers);
  if (rgba.get() == reinterpret_cast<stbi_uc*>(picture.pixels.data())) {
    rgba.release();  // the picture's own pixels, which stb_image_free leaves alone
    PixelsFromRgbaInPlace(picture.pixels);
  } else {
    picture.pixels = {};
    picture.pixels = PixelsFromRgba(rgba.get(), count);
  }
}

// A PNG of 16 bits a channel. stb holds all of its inflated data and then the 16-bit picture,
// both larger than the pixels kept; it is asked for the PNG's own channels, as widening grey or
// RGB to four channels at 16 bits would make the second larger still, and the pixels are made
// from it once the first is gone (stb's 8-bit reading: the high byte of each value).
std::vector<std::uint32_t> DecodeWidePng(std::span<const std::uint8_t> bytes, int width, int height, int& channels) {
  int decodedWidth = 0;
  int decodedHeight = 0;
  const std::unique_ptr<stbi_us, void (*)(void*)> wide(
      stbi_load_16_from_memory(bytes.data(), static_cast<int>(bytes.size()), &decodedWidth, &decodedHeight, &channels, 0),
      stbi_image_free);
  if (!wide) throw PictureRefused(std::string("The picture cannot be read: ") + stbi_failure_reason());
  if (decodedWidth != width || decodedHeight != height) throw PictureRefused(kSizeDiffers);
  // A transparency chunk gives grey or RGB an alpha channel of its own in stb's picture.
  const int stored = channels + (PngHasTransparencyChunk(bytes) ? 1 : 0);
  const bool alpha = stored == 2 || stored == 4;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const stbi_us* value = wide.get();
  for (std::uint32_t& pixel : pixels) {
    const std::uint32_t red = value[0] >> 8;
    const std::uint32_t green = stored >= 3 ? value[1] >> 8 : red;
    const std::uint32_t blue = stored >= 3 ? value[2] >> 8 : red;
    const std::uint32_t opacity = alpha ? value[stored - 1] >> 8 : 0xFFu;
    pixel = opacity << 24 | red << 16 | green << 8 | blue;
    value += stored;
  }
  return pixels;
}

}  // namespace

Picture DecodePicture(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw PictureRefused("The file is empty.");
  // Headers and structure first: nothing is decoded that its bytes cannot hold.
  const PictureCheck check = CheckPictureBytes(bytes, false);
  if (check.verdict != PictureVerdict::Sound) throw PictureRefused(check.reason);
  return DecodeJudgedPicture(bytes);
}

Picture DecodeJudgedPicture(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw PictureRefused("The file is too large.");
  const auto* data = bytes.data();
  const int size = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
    throw PictureRefused(std::string("Not a picture Tesnik can read (BMP, PNG, GIF, JPEG): ") + stbi_failure_reason());
  }
  // stb gives a BMP stored top row first a negative height here.
  height = std::abs(height);
  const bool sixteenBits = stbi_is_16_bit_from_memory(data, size) != 0;
  if (const PictureCheck size = CheckPictureSize(width, height, sixteenBits ? 8 : 4);
      size.verdict != PictureVerdict::Sound) {
    throw PictureRefused(size.reason);
  }
  const bool gif = StartsWith(bytes, "GIF8");
  const bool bmp = StartsWith(bytes, "BM");
  const bool png = StartsWith(bytes, "\x89PNG");
  Picture picture{width, height, {}, false};
  if (sixteenBits) {
    picture.pixels = DecodeWidePng(bytes, picture.width, picture.height, channels);
  } else {
    DecodeInto(picture, bytes, gif, channels);
  }
  const bool plainBmp = bmp && BmpIsPlain32Bit(bytes);
  if (plainBmp) {
    for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
  }
  if (gif) {
    // stb reports four channels for every GIF.
    picture.hasAlpha = std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                   [](std::uint32_t pixel) { return pixel >> 24 != 0xFF; });
  } else if (bmp) {
    picture.hasAlpha = BmpNamesAlpha(bytes);
  } else if (png) {
    picture.hasAlpha = channels == 2 || channels == 4 || PngHasTransparencyChunk(bytes);
  }
  return picture;
}

Picture DecodePictureFile(const fs::path& path) {
  return DecodePicture(ReadWholeFile(path, kMaxPictureFileBytes));
}

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    throw std::invalid_argument("The picture has no pixels.");
  }
  std::vector<std::uint8_t> pixels = RgbaBytes(picture);
  int channels = 4;
  if (!picture.hasAlpha) {
    channels = 3;
    for (std::size_t from = 0, to = 0; from < pixels.size(); from += 4, to += 3) {
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), 3, pixels.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(AppendBytes, &png, picture.width, picture.height, channels, pixels.data(),
                              picture.width * channels)) {
    throw std::runtime_error("The picture could not be encoded as PNG.");
  }
  return png;
}

bool WritePngFile(const fs::path& path, const Picture& picture, const SafeWriteOptions& options) {
  const std::vector<std::uint8_t> png = EncodePng(picture);
  const bool backupMade = WriteFileSafely(path, AsText(png), options);
  CheckFileHolds(path, png);
  return backupMade;
}

}  // namespace tesnik
