#pragma once

#include <string>

namespace tesnik {

// What the run remembers beside the edit: the game's folder (the start folder), the game's
// program the user chose (File > Game executable...; with none, the folder's tomb4.exe is
// patched), and the picture last loaded, where the next open dialog starts.
struct RunMemory {
  std::string GameDirectory;
  std::string GameExecutable;
  std::string LastBitmapFile;
};

}  // namespace tesnik
