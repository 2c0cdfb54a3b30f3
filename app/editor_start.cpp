/*
 * Finds the editor beside the running program through /proc/self/exe and replaces this process
 * with it by execv, passing the same argument vector. It returns only when a step fails, after
 * reporting why on `err`.
 */
#include "app/editor_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/command_line.h"

namespace tesnik {

int StartEditor(char** argv, std::ostream& err) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    err << "The editor cannot be found: this program's own path is unknown (" << error.message() << ").\n";
    return kExitFailure;
  }
  // The relative place is joined to this program's own folder and normalised, so the editor never
  // comes from PATH or the current folder.
  const fs::path editor = (program.parent_path() / TESNIK_EDITOR_FROM_PROGRAM).lexically_normal();
  execv(editor.c_str(), argv);
  // execv returns only on failure, leaving errno set for this message.
  err << "The editor " << editor.string() << " cannot be started: " << std::strerror(errno) << ".\n";
  return kExitFailure;
}

}  // namespace tesnik
