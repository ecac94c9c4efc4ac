// The start of the process on Windows: the arguments of the command line. Windows hands a
// program its command line whole; it is split here as every Windows program splits it, and the
// program joins the arguments again as DOS would have handed them over.
#include "platform/windows/startup_windows.h"

#include <windows.h>

namespace platform::windows_host {

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::vector<std::wstring> argumentsOf(const wchar_t* line) {
  std::vector<std::wstring> arguments;
  const wchar_t* p = line;
  // The program's name: up to the first blank, or within quotes, with no escapes.
  bool quoted = false;
  while (*p != 0 && (quoted || !isBlank(*p))) {
    if (*p == L'"') quoted = !quoted;
    ++p;
  }
  for (;;) {
    while (isBlank(*p)) ++p;
    if (*p == 0) break;
    std::wstring argument;
    quoted = false;
    while (*p != 0 && (quoted || !isBlank(*p))) {
      size_t backslashes = 0;
      while (*p == L'\\') {
        ++backslashes;
        ++p;
      }
      if (*p == L'"') {
        argument.append(backslashes / 2, L'\\');
        if (backslashes % 2 == 1) {
          argument.push_back(L'"');
        } else if (quoted && p[1] == L'"') {
          argument.push_back(L'"');  // "" inside quotes is a quote
          ++p;
        } else {
          quoted = !quoted;
        }
        ++p;
      } else {
        argument.append(backslashes, L'\\');
        if (*p != 0 && (quoted || !isBlank(*p))) argument.push_back(*p++);
      }
    }
    arguments.push_back(argument);
  }
  return arguments;
}

// A current directory that lies on no drive letter (a UNC path, \\server\share\...) has no
// DOS path: the run stops before any name is looked up, rather than take the names it is given
// on another drive's directory.
void start() {
  wchar_t directory[MAX_PATH * 2];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH * 2, directory);
  const bool onDrive = length >= 2 && length < MAX_PATH * 2 && directory[1] == L':' &&
                       ((directory[0] >= L'A' && directory[0] <= L'Z') ||
                        (directory[0] >= L'a' && directory[0] <= L'z'));
  if (!onDrive) {
    static const char message[] =
        "morbel: the current directory is on no drive letter; map it to one (net use, subst)\r\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), message, sizeof message - 1, &written, nullptr);
    ExitProcess(1);
  }
  takeArguments(argumentsOf(GetCommandLineW()));
}

}  // namespace platform::windows_host
