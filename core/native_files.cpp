#include "core/native_files.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#endif

namespace tesnik {

#ifdef _WIN32

std::filesystem::path PathFromLocal(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), wideLength);
  return wide;
}

std::string LocalFromPath(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  // A character the code page lacks becomes '?', as everywhere else on Windows.
  const int narrowLength = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), length, narrow.data(), narrowLength, nullptr, nullptr);
  return narrow;
}

std::FILE* OpenFile(const std::filesystem::path& path, OpenMode mode) {
  switch (mode) {
    case OpenMode::Read:
      return _wfopen(path.c_str(), L"rb");
    case OpenMode::Update:
      return _wfopen(path.c_str(), L"r+b");
    case OpenMode::CreateNew: {
      // The C runtime Windows ships knows no "x" mode: the exclusive create is asked of open.
      const int descriptor = _wsopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _SH_DENYNO,
                                     _S_IREAD | _S_IWRITE);
      if (descriptor < 0) return nullptr;
      std::FILE* file = _fdopen(descriptor, "wb");
      if (file == nullptr) _close(descriptor);
      return file;
    }
  }
  return nullptr;
}

#else

std::filesystem::path PathFromLocal(std::string_view text) { return std::filesystem::path(std::string(text)); }

std::string LocalFromPath(const std::filesystem::path& path) { return path.native(); }

std::FILE* OpenFile(const std::filesystem::path& path, OpenMode mode) {
  switch (mode) {
    case OpenMode::Read:
      return std::fopen(path.c_str(), "rb");
    case OpenMode::Update:
      return std::fopen(path.c_str(), "r+b");
    case OpenMode::CreateNew:
      return std::fopen(path.c_str(), "wbx");
  }
  return nullptr;
}

#endif

}  // namespace tesnik
