#include "core/native_files.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "core/number_text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tesnik {

namespace {

int ProcessId() {
#ifdef _WIN32
  return static_cast<int>(GetCurrentProcessId());
#else
  return static_cast<int>(getpid());
#endif
}

// The process, a count and a random number: unique among this program's runs, and hard to
// guess for anyone who would plant an entry under the name first.
std::filesystem::path UniqueName(const std::filesystem::path& target) {
  static std::atomic<unsigned> count{0};
  thread_local std::mt19937 random{std::random_device{}()};
  std::filesystem::path name = target;
  name += "." + std::to_string(ProcessId()) + "-" + std::to_string(count++) + "-" + std::to_string(random()) + ".tmp";
  return name;
}

// Opens a new file for writing; the name must not exist, not even as a link.
std::FILE* CreateExclusively(const std::filesystem::path& path);

}  // namespace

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
    case OpenMode::CreateNew:
      return CreateExclusively(path);
  }
  return nullptr;
}

namespace {

std::FILE* CreateExclusively(const std::filesystem::path& path) {
  // The C runtime Windows ships knows no "x" mode: the exclusive create (CREATE_NEW, which
  // fails on any entry of that name, a link included) is asked of open.
  const int descriptor =
      _wsopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _SH_DENYNO, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) _close(descriptor);
  return file;
}

}  // namespace

bool FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle)) {
    errno = EIO;
    return false;
  }
  return true;
}

bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  error.clear();
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  error.assign(static_cast<int>(GetLastError()), std::system_category());
  return false;
}

FileLock::FileLock(const std::filesystem::path& path) {
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
    return;
  }
  // Windows locks are mandatory over their range: a byte far past any end of file is locked,
  // so that the patch's own writes through another handle are not refused.
  OVERLAPPED range{};
  range.Offset = 0xFFFFFFFE;
  range.OffsetHigh = 0x7FFFFFFF;
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
    handle_ = handle;
    result_ = Result::Locked;
    return;
  }
  const DWORD error = GetLastError();
  CloseHandle(handle);
  result_ = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Result::Busy : Result::Failed;
  errno = EIO;
}

FileLock::~FileLock() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));  // closing releases the lock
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
      return CreateExclusively(path);
  }
  return nullptr;
}

namespace {

std::FILE* CreateExclusively(const std::filesystem::path& path) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) close(descriptor);
  return file;
}

}  // namespace

bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  error.clear();
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error.assign(errno, std::generic_category());
    return false;
  }
  // The new name lives in the folder's entries: they reach the disk with the folder's fsync.
  const std::filesystem::path parent = to.parent_path();
  const int folder = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || (fsync(folder) != 0 && errno != EINVAL)) error.assign(errno, std::generic_category());
  if (folder >= 0) close(folder);
  return true;
}

FileLock::FileLock(const std::filesystem::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  // flock belongs to this open file: a second open, in this program or another, is refused.
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    descriptor_ = descriptor;
    result_ = Result::Locked;
    return;
  }
  const int error = errno;
  close(descriptor);
  result_ = error == EWOULDBLOCK ? Result::Busy : Result::Failed;
  errno = error;
}

FileLock::~FileLock() {
  if (descriptor_ >= 0) close(descriptor_);  // closing releases the lock
}

#endif

#ifdef _WIN32

std::string DisplayPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return VisibleText(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::filesystem::path PathFromArgument(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::vector<std::string> CommandLineArguments(int, char**) {
  SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    const std::u8string utf8 = std::filesystem::path(wide[i]).u8string();
    arguments.emplace_back(utf8.begin(), utf8.end());
  }
  LocalFree(wide);
  return arguments;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  BY_HANDLE_FILE_INFORMATION info[2]{};
  const std::filesystem::path* paths[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    HANDLE handle = CreateFileW(paths[i]->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool read = GetFileInformationByHandle(handle, &info[i]);
    CloseHandle(handle);
    if (!read) return false;
  }
  return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

bool IsDiskFile(std::FILE* file) {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) == FILE_TYPE_DISK;
}

#else

std::string DisplayPath(const std::filesystem::path& path) { return VisibleText(path.native()); }

std::filesystem::path PathFromArgument(std::string_view text) { return std::filesystem::path(std::string(text)); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool IsDiskFile(std::FILE* file) {
  struct stat status {};
  return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

#endif

std::FILE* CreateUniqueFile(const std::filesystem::path& target, std::filesystem::path& created) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = UniqueName(target);
    if (std::FILE* file = CreateExclusively(created)) return file;
    if (errno != EEXIST) break;
  }
  created.clear();
  return nullptr;
}

}  // namespace tesnik
