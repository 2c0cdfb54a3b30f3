#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tesnik {

// The first frame of a GIF as bytes R, G, B, A, decoded by stb_image built apart, into the
// buffer a StbOutput lends when there is one (stb_output.h; it must be lent clear). stb clears
// its working pictures right after allocating them; here they come clear from calloc and are
// not written again, so the one the first frame never draws on takes no memory. Null with
// `reason` set when stb cannot read it; the deleter leaves a lent buffer alone.
struct StbGif {
  std::unique_ptr<std::uint8_t, void (*)(void*)> rgba{nullptr, nullptr};
  int width = 0;
  int height = 0;
};
StbGif DecodeStbGif(const std::uint8_t* bytes, int size, std::string& reason);

}  // namespace tesnik
