#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tesnik {

// Why a file was not read.
enum class FileReadFailure {
  NoName,       // the path is empty
  Missing,      // nothing of that name, or a link to nothing
  Unreachable,  // the system cannot look: a loop of links, a folder that cannot be searched
  NotRegular,   // a folder, a pipe, a device, a socket: opening one could block or never end
  TooLarge,     // over the limit the reader was given
  CannotOpen,
  CannotRead,
};

// A file that was not read. what() is a line that names the file and says why ("No such file:
// X", "It is not a regular file: X", "The file is too large: X", "Cannot open 'X': <system's
// reason>", "Cannot read 'X': ..."); a reader that words its refusals its own way rephrases
// them from Failure() and SystemError() (an errno value, 0 where there is none).
class FileReadError : public std::runtime_error {
 public:
  FileReadError(FileReadFailure failure, int systemError, const std::string& what)
      : std::runtime_error(what), failure_(failure), systemError_(systemError) {}
  FileReadFailure Failure() const { return failure_; }
  int SystemError() const { return systemError_; }

 private:
  FileReadFailure failure_;
  int systemError_;
};

// "<what> '<path>': <the system's reason for errno `error`>", the line every file failure shows.
std::string FileErrorText(const std::string& what, const std::filesystem::path& path, int error);

// The whole content of a regular file of at most maxBytes. The file is opened once without
// blocking and what was opened is checked (core/native_files RegularFile), so a name swapped
// for a pipe in between is refused too; the size is checked before reading and again while
// reading, so a file that grows stops at the limit. Throws FileReadError.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The same as text (its bytes as they are).
std::string ReadWholeFileText(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The first `count` bytes of a regular file, or all of it when it is shorter: whatever its size,
// no more is read. Throws FileReadError as ReadWholeFile does, never for the size.
std::vector<std::uint8_t> ReadFileStart(const std::filesystem::path& path, std::size_t count);

}  // namespace tesnik
