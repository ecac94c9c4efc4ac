// The start of the process on Windows: the arguments of the command line. Windows hands a
// program its command line whole; it is split here as every Windows program splits it, and the
// program joins the arguments again as DOS would have handed them over.
#include "platform/windows/startup_windows.h"

#include <windows.h>

#include "platform/windows/host_directory_windows.h"
#include "platform/windows/names_windows.h"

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

// The names are set up before any is looked up: a current directory on no drive letter (a UNC
// path, \\server\share\...) gets a letter of its own. Without one left, the run stops rather
// than take the names it is given on another drive's directory.
void start() {
  std::string problem;
  if (!setUpNames(systemDirectories(), problem)) {
    const std::string message = "morbel: " + problem + "\r\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), message.data(), static_cast<DWORD>(message.size()), &written, nullptr);
    ExitProcess(1);
  }
  takeArguments(argumentsOf(GetCommandLineW()));
}

}  // namespace platform::windows_host
