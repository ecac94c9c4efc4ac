// What the process was handed at its start, on Windows: the environment block, made from the
// process's environment in UTF-8 with PATH in DOS form, and the arguments of the command line in
// UTF-8, which the program joins into its command tail.
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/file_arguments.h"
#include "platform/windows/names_windows.h"
#include "platform/windows/startup_windows.h"

namespace platform {

namespace {

// Variables that do not fit are left out whole; the last byte is kept for the closing empty
// string.
char environmentBuffer[32 * 1024];
bool environmentBuilt = false;
std::vector<std::string> argumentTexts;
std::vector<const char*> argumentList;

// A PATH of Windows directories in DOS form: each existing directory's short path, the others
// left out.
std::string dosPathList(const std::wstring& value) {
  std::string list;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(L';', start);
    if (end == std::wstring::npos) end = value.size();
    std::wstring entry = value.substr(start, end - start);
    start = end + 1;
    if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"')
      entry = entry.substr(1, entry.size() - 2);
    const DWORD attributes = entry.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(entry.c_str());
    std::string dos;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        !windows_host::dosPathOf(entry, dos))
      continue;
    if (!list.empty()) list += ';';
    list += dos;
  }
  return list;
}

void buildEnvironmentBlock() {
  environmentBuilt = true;
  wchar_t* const strings = GetEnvironmentStringsW();
  size_t used = 0;
  for (const wchar_t* entry = strings; entry != nullptr && *entry != 0; entry += wcslen(entry) + 1) {
    if (entry[0] == L'=') continue;  // the current directories of the drives, no variables
    std::string text;
    if (_wcsnicmp(entry, L"PATH=", 5) == 0) {
      text = "PATH=" + dosPathList(entry + 5);
    } else {
      text = windows_host::utf8Of(entry, wcslen(entry));
      // DOS names its variables in upper case, as Windows matches them in any case.
      for (char& c : text) {
        if (c == '=') break;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
      }
    }
    if (used + text.size() + 1 >= sizeof environmentBuffer) continue;
    memcpy(environmentBuffer + used, text.data(), text.size());
    used += text.size();
    environmentBuffer[used++] = 0;
  }
  environmentBuffer[used] = 0;
  if (strings != nullptr) FreeEnvironmentStringsW(strings);
}

}  // namespace

// Read through the wide API, so that a name in any script comes whole; a host path (a long
// name, a folder with spaces, a relative path) is handed over as the file arguments are.
const char* namedTagFile() {
  static char name[256];
  wchar_t value[1024];
  const DWORD length = GetEnvironmentVariableW(L"MORBEL_TAG", value, sizeof value / sizeof value[0]);
  if (length == 0 || length >= sizeof value / sizeof value[0]) return nullptr;
  const std::string text = windows_host::utf8Of(value, length);
  if (translateFileArgument(text.c_str(), name)) return name;
  if (text.size() >= sizeof name) return nullptr;
  memcpy(name, text.c_str(), text.size() + 1);
  return name;
}

const char* environmentBlock() {
  if (!environmentBuilt) buildEnvironmentBlock();
  return environmentBuffer;
}

// The arguments come split (hostArguments): there is no tail of DOS's making.
const char* commandTail(size_t& length) {
  length = 0;
  return "";
}

const char* const* hostArguments(size_t& count) {
  count = argumentList.size();
  return argumentList.data();
}

namespace windows_host {

void takeArguments(const std::vector<std::wstring>& arguments) {
  argumentTexts.clear();
  for (const std::wstring& argument : arguments) argumentTexts.push_back(utf8Of(argument));
  argumentList.clear();
  for (const std::string& text : argumentTexts) argumentList.push_back(text.c_str());
}

}  // namespace windows_host

}  // namespace platform
