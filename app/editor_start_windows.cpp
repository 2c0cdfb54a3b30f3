#include <windows.h>

#include <filesystem>
#include <string>

#include "app/editor_start.h"
#include "cli/command_line.h"
#include "core/native_files.h"

namespace tesnik {

namespace {

// This program's own file, whatever its length.
std::filesystem::path OwnProgram() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::filesystem::path(buffer.substr(0, length));
    buffer.resize(buffer.size() * 2);
  }
}

// What follows the program's name on the command line as Windows gave it, untouched, so that
// every argument reaches the editor exactly as it was quoted (the name ends at its closing
// quote when it is quoted, else at the first blank).
std::wstring ArgumentsAsGiven() {
  const wchar_t* rest = GetCommandLineW();
  if (*rest == L'"') {
    ++rest;
    while (*rest != L'\0' && *rest != L'"') ++rest;
    if (*rest == L'"') ++rest;
  } else {
    while (*rest != L'\0' && *rest != L' ' && *rest != L'\t') ++rest;
  }
  while (*rest == L' ' || *rest == L'\t') ++rest;
  return rest;
}

std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(code);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.')) {
    message.pop_back();
  }
  const std::u8string utf8 = std::filesystem::path(message).u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace

// On Windows the editor is a windowed program beside this console one. It is started as a
// process of its own from this program's folder (never through PATH or the current folder),
// with the arguments exactly as given, and this program ends at once: started from Explorer,
// no console window stays open behind the editor.
int StartEditor(char**, std::ostream& err) {
  const std::filesystem::path program = OwnProgram();
  if (program.empty()) {
    err << "The editor cannot be found: this program's own path is unknown (" << SystemMessage(GetLastError())
        << ").\n";
    return kExitFailure;
  }
  const std::filesystem::path editor = program.parent_path() / TESNIK_EDITOR_FROM_PROGRAM;
  std::wstring commandLine = L"\"" + editor.native() + L"\"";
  const std::wstring arguments = ArgumentsAsGiven();
  if (!arguments.empty()) commandLine += L" " + arguments;

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(editor.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    err << "The editor " << DisplayPath(editor) << " cannot be started: " << SystemMessage(GetLastError()) << ".\n";
    return kExitFailure;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return kExitSuccess;
}

}  // namespace tesnik
