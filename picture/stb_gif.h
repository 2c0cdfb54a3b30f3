#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tesnik {

// The first frame of a GIF as bytes R, G, B, A, decoded by stb_image built apart, with the C
// library's own allocation: stb clears its working pictures with memset right after malloc, which
// the compiler turns into calloc, so the one the first frame never reads takes no memory. Null
// with `reason` set when stb cannot read it.
struct StbGif {
  std::unique_ptr<std::uint8_t, void (*)(void*)> rgba{nullptr, nullptr};
  int width = 0;
  int height = 0;
};
StbGif DecodeStbGif(const std::uint8_t* bytes, int size, std::string& reason);

}  // namespace tesnik
