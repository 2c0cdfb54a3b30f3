/*
 * Puts the file-system calls that differ between Windows and POSIX behind one set of functions and
 * two classes, chosen by _WIN32 at compile time. Failures are reported through errno, or a
 * std::error_code for renames, and Windows error codes are turned into EACCES, ENOENT or EIO where
 * a caller reads errno. CreateExclusively serves both OpenFile's CreateNew mode and
 * CreateUniqueFile. With FlushToDisk and RenameDurably, it gives the steps of writing a file
 * beside a target and moving it into place.
 */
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
  // The counter is atomic and shared by all threads, so each call gets its own count. Each thread
  // seeds its own generator once. For game.dat, process 4021 and count 0, the name is
  // game.dat.4021-0-<random>.tmp.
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

namespace {

// The code page Windows gives programs without a manifest for this user (1252 in Western
// Europe): the one older tools wrote their texts in.
UINT LegacyCodePage() {
  DWORD page = 0;
  // LOCALE_RETURN_NUMBER writes the page as a DWORD, and the buffer size is given in wide
  // characters (two for a DWORD). A failed call or a zero page falls back to 1252.
  const int read = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                                   reinterpret_cast<LPWSTR>(&page), sizeof(page) / sizeof(wchar_t));
  return read > 0 && page != 0 ? page : 1252;
}

std::wstring Widened(UINT page, DWORD flags, std::string_view text) {
  const int length = static_cast<int>(text.size());
  // Measures first, then converts into a buffer of that size. Any failure, including invalid input
  // under MB_ERR_INVALID_CHARS, gives an empty string, which PathFromLocal takes as its cue to try
  // the legacy code page.
  const int wideLength = MultiByteToWideChar(page, flags, text.data(), length, nullptr, 0);
  if (wideLength <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(page, flags, text.data(), length, wide.data(), wideLength);
  return wide;
}

}  // namespace

// Every program's manifest makes the 8-bit code page UTF-8, so that the texts are UTF-8 as on
// Linux. A text that is not UTF-8 came from an older tool (a preset's Background written in
// the user's code page): it is read in that code page, and names the file it named.
std::filesystem::path PathFromLocal(std::string_view text) {
  // Returned early because an empty result from Widened is read as a failed conversion.
  if (text.empty()) return {};
  std::wstring wide = Widened(CP_UTF8, MB_ERR_INVALID_CHARS, text);
  if (wide.empty()) wide = Widened(LegacyCodePage(), 0, text);
  return wide;
}

std::string LocalFromPath(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int narrowLength = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, narrow.data(), narrowLength, nullptr, nullptr);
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
  // On success the stream owns the descriptor; if _fdopen fails, the descriptor is closed here.
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) _close(descriptor);
  return file;
}

}  // namespace

bool FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  // fflush only empties the C runtime's buffer into the system; FlushFileBuffers pushes the
  // system's cache to disk. Its failure is not an errno value, so EIO is reported.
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
  // The Windows error code is stored under system_category, not as an errno.
  error.assign(static_cast<int>(GetLastError()), std::system_category());
  return false;
}

namespace {

// Windows locks are mandatory over their range: a byte far past any end of file is locked,
// so that the patch's own writes through another handle are not refused.
OVERLAPPED FarRange() {
  OVERLAPPED range{};
  range.Offset = 0xFFFFFFFE;
  range.OffsetHigh = 0x7FFFFFFF;
  return range;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& path) {
  // Read access is enough to lock, and the wide share mode leaves other handles free to open the
  // file. A failed open leaves result_ Failed, with EACCES for access denied and ENOENT for
  // anything else.
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
    return;
  }
  OVERLAPPED range = FarRange();
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
    handle_ = handle;
    result_ = Result::Locked;
    return;
  }
  const DWORD error = GetLastError();
  CloseHandle(handle);
  // With LOCKFILE_FAIL_IMMEDIATELY, a held lock fails with ERROR_LOCK_VIOLATION; it and
  // ERROR_IO_PENDING count as Busy, and any other error as Failed. The handle is closed either
  // way.
  result_ = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Result::Busy : Result::Failed;
  errno = EIO;
}

// Borrows the stream's handle: with owned_ false, the destructor unlocks the range and leaves the
// handle open.
FileLock::FileLock(std::FILE* file) : owned_(false) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  OVERLAPPED range = FarRange();
  if (handle != INVALID_HANDLE_VALUE &&
      LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
    handle_ = handle;
    result_ = Result::Locked;
    return;
  }
  const DWORD error = GetLastError();
  result_ = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Result::Busy : Result::Failed;
  errno = EIO;
}

FileLock::~FileLock() {
  if (handle_ == nullptr) return;
  if (owned_) {
    CloseHandle(static_cast<HANDLE>(handle_));  // closing releases the lock
  } else {
    OVERLAPPED range = FarRange();
    UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &range);
  }
}

RegularFile::RegularFile(const std::filesystem::path& path, OpenMode mode) {
  const bool writing = mode == OpenMode::Update;
  // Opening a pipe's or a device's name does not wait on Windows; what was opened is asked.
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | (writing ? GENERIC_WRITE : 0),
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // File or path not found is Missing with ENOENT. Access denied or a sharing violation gives
  // EACCES, and anything else EIO; both are Failed.
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    result_ = missing ? Result::Missing : Result::Failed;
    error_ = missing ? ENOENT : error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? EACCES : EIO;
    return;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  // GetFileType refuses pipes and character devices; the attribute check refuses a folder.
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(handle);
    result_ = Result::NotRegular;
    return;
  }
  // After _open_osfhandle the descriptor owns the handle, and after _fdopen the stream owns the
  // descriptor, so each failure path closes whichever one owns it at that point.
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | (writing ? 0 : _O_RDONLY));
  if (descriptor < 0) {
    CloseHandle(handle);
    error_ = EIO;
    return;
  }
  file_ = _fdopen(descriptor, writing ? "r+b" : "rb");
  if (file_ == nullptr) {
    error_ = errno;
    _close(descriptor);
    return;
  }
  // The index and size are joined from high and low halves: a high size word of 1 and a low word
  // of 0 give 4294967296 bytes.
  identity_ = {info.dwVolumeSerialNumber, static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
               static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow};
  result_ = Result::Opened;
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
  // O_EXCL fails with EEXIST on any entry of that name, and O_NOFOLLOW refuses a symbolic link
  // there; 0666 is narrowed by the umask.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) close(descriptor);
  return file;
}

}  // namespace

// fsync runs only after fflush has moved the C buffer into the system.
bool FlushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
  error.clear();
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error.assign(errno, std::generic_category());
    return false;
  }
  // The new name lives in the folder's entries: they reach the disk with the folder's fsync.
  const std::filesystem::path parent = to.parent_path();
  // A bare name has an empty parent, so the current folder is flushed. A failure here sets `error`
  // but still returns true, because the rename has already happened.
  const int folder = open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || (fsync(folder) != 0 && errno != EINVAL)) error.assign(errno, std::generic_category());
  if (folder >= 0) close(folder);
  return true;
}

FileLock::FileLock(const std::filesystem::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // An open failure leaves result_ Failed, with errno from open.
  if (descriptor < 0) return;
  // flock belongs to this open file: a second open, in this program or another, is refused.
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    descriptor_ = descriptor;
    result_ = Result::Locked;
    return;
  }
  // errno is saved before close can change it and restored afterwards; EWOULDBLOCK means another
  // open file holds the lock.
  const int error = errno;
  close(descriptor);
  result_ = error == EWOULDBLOCK ? Result::Busy : Result::Failed;
  errno = error;
}

// The descriptor stays the stream's: with owned_ false, the destructor releases the lock with
// LOCK_UN rather than closing it.
FileLock::FileLock(std::FILE* file) : owned_(false) {
  const int descriptor = fileno(file);
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    descriptor_ = descriptor;
    result_ = Result::Locked;
    return;
  }
  result_ = errno == EWOULDBLOCK ? Result::Busy : Result::Failed;
}

FileLock::~FileLock() {
  if (descriptor_ < 0) return;
  if (owned_) {
    close(descriptor_);  // closing releases the lock
  } else {
    flock(descriptor_, LOCK_UN);
  }
}

RegularFile::RegularFile(const std::filesystem::path& path, OpenMode mode) {
  const bool writing = mode == OpenMode::Update;
  // O_NONBLOCK: opening a pipe with no writer, or some devices, would otherwise wait for good.
  const int descriptor = open(path.c_str(), (writing ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    error_ = errno;
    // EISDIR, which open gives for a folder opened for writing, is NotRegular. A folder opened for
    // reading succeeds and is refused by the fstat check below.
    result_ = error_ == ENOENT ? Result::Missing : error_ == EISDIR ? Result::NotRegular : Result::Failed;
    return;
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    error_ = errno;
    result_ = S_ISREG(status.st_mode) ? Result::Failed : Result::NotRegular;
    close(descriptor);
    return;
  }
  // Once the file is known to be regular, later reads and writes through the stream block as
  // usual.
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  file_ = fdopen(descriptor, writing ? "r+b" : "rb");
  if (file_ == nullptr) {
    error_ = errno;
    close(descriptor);
    return;
  }
  // Taken from the descriptor's fstat, so it describes the file opened even if the path is
  // replaced afterwards.
  identity_ = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
               static_cast<std::uint64_t>(status.st_size)};
  result_ = Result::Opened;
}

#endif

#ifdef _WIN32

std::string RightsAdvice(int error) {
  if (error != EACCES && error != EPERM) return {};
  return "Windows refused access to this file. A game in a folder Windows protects (such as Program Files) can "
         "only be changed by an administrator: run Tesnik as administrator, or copy the game to a folder of your own.";
}

std::string DisplayPath(const std::filesystem::path& path) {
  // Copied because make_preferred changes the path in place: C:/game/file.dat shows as
  // C:\game\file.dat.
  const std::u8string utf8 = std::filesystem::path(path).make_preferred().u8string();
  return VisibleText(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::filesystem::path PathFromArgument(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::vector<std::string> CommandLineArguments(int, char**) {
  SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  // argc and argv are ignored; the wide command line is split again, and the loop starts at 1 to
  // skip the program name. A null result yields no arguments.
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
    // Access 0 only reads metadata, and FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too; if
    // either path fails, the result is false.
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

std::filesystem::path ResolvedFileName(const std::filesystem::path& path) {
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    // 32768 wide characters hold the longest extended path. A zero length, or one at least the
    // buffer's size, falls through to the rule below.
    std::wstring name(32768, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), 0);
    CloseHandle(handle);
    if (length > 0 && length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).filename();
    }
  }
  // Without a file to ask, Windows' rule is applied by hand: "game.exe. " gives "game.exe".
  std::wstring name = path.filename().native();
  while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.pop_back();
  return name;
}

bool IsDiskFile(std::FILE* file) {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) == FILE_TYPE_DISK;
}

#else

std::string DisplayPath(const std::filesystem::path& path) { return VisibleText(path.native()); }

std::string RightsAdvice(int error) {
  if (error != EACCES && error != EPERM) return {};
  return "You have no rights to change this file: ask its owner for them, or copy the game to a folder of your own.";
}

std::filesystem::path PathFromArgument(std::string_view text) { return std::filesystem::path(std::string(text)); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  // stat follows symbolic links, so a link and its target compare equal.
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::filesystem::path ResolvedFileName(const std::filesystem::path& path) { return path.filename(); }

bool IsDiskFile(std::FILE* file) {
  struct stat status {};
  return fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

#endif

RegularFile::~RegularFile() {
  if (file_ != nullptr) std::fclose(file_);
}

std::FILE* CreateUniqueFile(const std::filesystem::path& target, std::filesystem::path& created) {
  // Each try uses a fresh name, and only EEXIST is worth another try. After 100 taken names, or
  // any other failure, `created` is cleared and errno keeps the last failure.
  for (int attempt = 0; attempt < 100; ++attempt) {
    created = UniqueName(target);
    if (std::FILE* file = CreateExclusively(created)) return file;
    if (errno != EEXIST) break;
  }
  created.clear();
  return nullptr;
}

}  // namespace tesnik
