#pragma once

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tesnik::test {

// Whether this platform has FIFOs in its folders: POSIX has, Windows has not (its named pipes
// live outside the file system), so there the tests leave their FIFO cases out.
#ifdef _WIN32
inline constexpr bool kFifos = false;
#else
inline constexpr bool kFifos = true;
#endif

// Makes a FIFO at `path`; true when one was made (never on Windows).
inline bool MakeFifo(const std::filesystem::path& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}

}  // namespace tesnik::test
