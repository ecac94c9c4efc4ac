// The start of the process on Windows: the command line as a DOS command tail. Windows hands a
// program its command line whole; its arguments are split by the rules every Windows program
// follows (blanks separate, double quotes group, backslashes before a quote escape it) and
// joined again by single spaces, as DOS hands a command line over.
#include "platform/windows/startup_windows.h"

#include <windows.h>

#include <vector>

#include "platform/windows/names_windows.h"

namespace platform::windows_host {

namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The arguments of a command line after the program's name.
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

bool isFileOption(const std::wstring& argument) {
  return argument.size() == 2 && argument[0] == L'/' &&
         (argument[1] == L'A' || argument[1] == L'a' || argument[1] == L'C' ||
          argument[1] == L'c' || argument[1] == L'F' || argument[1] == L'f');
}

}  // namespace

std::string fileArgument(const std::wstring& argument) {
  // A slash separates components for Windows, not in a DOS path as the program reads one.
  if (argument.empty() || (argument.find(L'/') == std::wstring::npos && isDosForm(argument)))
    return utf8Of(argument);
  std::string dos;
  if (dosPathOf(argument, dos)) return dos;
  return utf8Of(argument);
}

std::string commandTailOf(const wchar_t* commandLine) {
  const std::vector<std::wstring> arguments = argumentsOf(commandLine);
  std::string tail;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += i > 0 && isFileOption(arguments[i - 1]) ? fileArgument(arguments[i])
                                                    : utf8Of(arguments[i]);
  }
  return tail;
}

}  // namespace platform::windows_host
