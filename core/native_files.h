#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tesnik {

// The one place where the file system differs between platforms.
//
// Texts that name files (a preset's game folder, the command line's arguments, paths in
// messages) are 8-bit texts. On POSIX their bytes are the path; on Windows, where paths are
// UTF-16, they are UTF-8 (the programs' manifest makes it their code page), and a text that is
// not UTF-8, from an older tool, is read in the user's own code page.
std::filesystem::path PathFromLocal(std::string_view text);
std::string LocalFromPath(const std::filesystem::path& path);

// A path as messages show it: on POSIX its bytes, on Windows UTF-8, so that every name shows
// whatever the code page, with Windows' own separator (a backslash), however the path was put
// together (a folder given with '/' and a name joined to it); control characters are escaped
// (VisibleText).
std::string DisplayPath(const std::filesystem::path& path);

// What to tell someone whom the system refused a file for lack of rights (`error` EACCES or
// EPERM): on Windows, where a game often sits in the protected Program Files folder, the two
// ways out; elsewhere whose rights are missing. Empty for any other error.
std::string RightsAdvice(int error);

// A command-line argument as a path: on POSIX its bytes; on Windows the arguments arrive as
// UTF-8 made from the wide command line (app/command_line_main.cpp), never through the code
// page.
std::filesystem::path PathFromArgument(std::string_view text);

// The program's arguments after the program name: on POSIX argv's bytes; on Windows the wide
// command line (CommandLineToArgvW) as UTF-8, so that a name outside the code page arrives
// whole. On Windows the console is also set to show UTF-8, as the messages are written.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

enum class OpenMode {
  Read,       // an existing file, for reading
  Update,     // an existing file, for reading and writing, created or truncated never
  CreateNew,  // a new file for writing; fails with EEXIST when the name is taken
};

// A binary C stream on the path (wide on Windows), or nullptr with errno set.
std::FILE* OpenFile(const std::filesystem::path& path, OpenMode mode);

// True when both paths name one file (through links, hard links included): the same device
// and file number (GetFileInformationByHandle on Windows, where std::filesystem::equivalent
// of the MinGW runtime cannot tell hard links). False when either cannot be read.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// What tells one file from another while it is open: the same device and file number (on
// Windows the volume and file index) and, since a file may change in place, its size.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  std::uint64_t size = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// An existing regular file opened once, without blocking: a pipe or a device is never waited
// on (O_NONBLOCK, which is cleared again once the file is known to be regular), and is
// refused as not regular. Closed when the object goes.
class RegularFile {
 public:
  enum class Result { Opened, Missing, NotRegular, Failed };

  // OpenMode::Read or OpenMode::Update (reading and writing, never created or truncated).
  RegularFile(const std::filesystem::path& path, OpenMode mode);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  Result State() const { return result_; }
  // The errno of a failed open.
  int Error() const { return error_; }
  // Nullptr unless opened.
  std::FILE* Stream() const { return file_; }
  // Read from the open file itself, not from the path, which may name another file by now.
  FileIdentity Identity() const { return identity_; }

 private:
  Result result_ = Result::Failed;
  int error_ = 0;
  std::FILE* file_ = nullptr;
  FileIdentity identity_;
};

// The name of the file `path` opens, as the system resolves it: on Windows the file's own
// name (GetFinalPathNameByHandle), so that "tomb4.exe." and "tomb4.exe " (Windows drops
// trailing dots and blanks) or a short 8.3 name give tomb4.exe; the file name as given when
// nothing of that name exists, trailing dots and blanks dropped. On POSIX the name as given.
std::filesystem::path ResolvedFileName(const std::filesystem::path& path);

// True when the open stream is a file on a disk, not a pipe or a device (which Windows and
// Wine may show under a regular file's attributes).
bool IsDiskFile(std::FILE* file);

// A new, empty file for writing beside `target`, named after it with a part of its own
// ("tomb4.exe.bak.<unique>.tmp"), created exclusively: never an existing entry, never through
// a symbolic link (O_CREAT | O_EXCL | O_NOFOLLOW, CREATE_NEW). Sets `created` to its path.
// Nullptr with errno set when no such file can be made.
std::FILE* CreateUniqueFile(const std::filesystem::path& target, std::filesystem::path& created);

// Pushes what was written to the stream down to the disk (fflush, then fsync or
// FlushFileBuffers), so that a power cut cannot lose it. False with errno set.
bool FlushToDisk(std::FILE* file);

// Renames `from` to `to`, replacing an existing `to`, so that the new name outlives a power
// cut: on POSIX the folder of `to` is flushed to the disk after the rename (fsync), on Windows
// the move is written through (MoveFileEx with MOVEFILE_WRITE_THROUGH). True when the rename
// happened; `error` is set when it did not, or when the folder could not be flushed after it.
// A file system that cannot flush a folder (EINVAL) is no error.
bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

// An exclusive lock on an existing file, held while the object lives (flock on POSIX,
// LockFileEx on Windows). Every other taker, another program or another handle of this one,
// is refused at once instead of waiting. The lock does not stop plain reads or writes.
class FileLock {
 public:
  enum class Result { Locked, Busy, Failed };

  explicit FileLock(const std::filesystem::path& path);
  // The lock on a file already open, which stays open when the lock goes.
  explicit FileLock(std::FILE* file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Busy when another holds the lock; Failed (errno set) when the file cannot be opened.
  Result State() const { return result_; }

 private:
  Result result_ = Result::Failed;
  bool owned_ = true;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int descriptor_ = -1;
#endif
};

}  // namespace tesnik
