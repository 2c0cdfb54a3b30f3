// A stand-in for the editor in the test of tesnik.exe's start: it writes the arguments it was
// given (as Windows splits its command line) and the folder it lives in, one a line in UTF-8,
// into record.txt in the current folder, and ends.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  const std::u8string utf8 = std::filesystem::path(text).u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  wchar_t own[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH * 4);
  std::FILE* record = _wfopen(L"record.txt", L"wb");
  if (record == nullptr) return 1;
  std::fprintf(record, "%s\n", Utf8(std::filesystem::path(own).parent_path().wstring()).c_str());
  for (int i = 1; i < count; ++i) std::fprintf(record, "%s\n", Utf8(arguments[i]).c_str());
  std::fclose(record);
  LocalFree(arguments);
  return 0;
}
