// Windows' files as the DOS view sees them. See host_directory_windows.h.
#include "platform/windows/host_directory_windows.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "platform/common/short_names.h"
#include "platform/windows/errors_windows.h"
#include "platform/windows/names_windows.h"

namespace platform::windows_host {

namespace {

using common::EntryInfo;
using common::EntryKind;

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

wchar_t upperLetter(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 0x20) : c; }

// The components after the first `skip` characters, "/" before each, empty ones left out.
std::string componentsFrom(const std::wstring& path, size_t skip) {
  std::string form;
  size_t start = skip;
  while (start < path.size()) {
    size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    if (end > start) {
      form += '/';
      form += utf8Of(path.data() + start, end - start);
    }
    start = end + 1;
  }
  return form;
}

// The entry's own 8.3 name: Windows' short name for it, or its name itself where that is one.
std::string ownNameOf(const WIN32_FIND_DATAW& found) {
  if (found.cAlternateFileName[0] != 0) return utf8Of(found.cAlternateFileName, wcslen(found.cAlternateFileName));
  std::string name = utf8Of(found.cFileName, wcslen(found.cFileName));
  if (!common::isShortName({name.data(), name.size()})) return std::string();
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  }
  return name;
}

EntryInfo infoOf(const BY_HANDLE_FILE_INFORMATION& found) {
  EntryInfo info;
  info.kind = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::directory : EntryKind::file;
  info.ownerMayWrite = (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
  info.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  info.volume = found.dwVolumeSerialNumber;
  info.entry = (static_cast<uint64_t>(found.nFileIndexHigh) << 32) | found.nFileIndexLow;
  return info;
}

// What the entry is by its handle; a character device (NUL, a console) or a pipe by its type.
bool infoOfHandle(HANDLE handle, EntryInfo& info) {
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    info = EntryInfo();
    info.kind = type == FILE_TYPE_CHAR ? EntryKind::characterDevice : EntryKind::stream;
    info.ownerMayWrite = true;
    return true;
  }
  BY_HANDLE_FILE_INFORMATION found;
  if (!GetFileInformationByHandle(handle, &found)) return false;
  info = infoOf(found);
  return true;
}

class SystemDirectories final : public WindowsDirectories {};

SystemDirectories system;

}  // namespace

std::string hostFormOf(const std::wstring& windowsPath) {
  std::wstring path = windowsPath;
  // \\?\C:\x and \\?\UNC\server\share\x are C:\x and \\server\share\x without the prefix
  // that turns Windows' own rules of names off.
  if (path.size() >= 4 && isSeparator(path[0]) && isSeparator(path[1]) && (path[2] == L'?' || path[2] == L'.') &&
      isSeparator(path[3])) {
    if (path.size() >= 6 && isLetter(path[4]) && path[5] == L':') {
      path.erase(0, 4);
    } else if (path.size() >= 8 && upperLetter(path[4]) == L'U' && upperLetter(path[5]) == L'N' &&
               upperLetter(path[6]) == L'C' && isSeparator(path[7])) {
      path.erase(0, 6);
      path[0] = L'\\';
    } else {
      return std::string();  // a device or volume name, no directory of files
    }
  }
  if (path.size() >= 2 && isLetter(path[0]) && path[1] == L':') {
    if (path.size() > 2 && !isSeparator(path[2])) return std::string();  // "C:x" is no full path
    return std::string("/") + static_cast<char>(upperLetter(path[0])) + ':' + componentsFrom(path, 2);
  }
  if (path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2])) {
    const std::string rest = componentsFrom(path, 2);
    // A server and a share at the least.
    if (std::count(rest.begin(), rest.end(), '/') < 2) return std::string();
    return "/UNC" + rest;
  }
  return std::string();
}

std::wstring windowsPathOf(const std::string& hostPath) {
  std::wstring path;
  if (hostPath.compare(0, 5, "/UNC/") == 0) {
    path = L"\\" + wideOf(hostPath.c_str() + 4);
  } else if (hostPath.size() >= 3 && hostPath[0] == '/' && hostPath[2] == ':') {
    path = wideOf(hostPath.c_str() + 1);
  } else {
    return path;
  }
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  // The root of a drive or a share ends in a backslash: "C:" alone is the current directory
  // of C:.
  const size_t separators = static_cast<size_t>(std::count(path.begin(), path.end(), L'\\'));
  if ((path.size() == 2 && path[1] == L':') || (path[0] == L'\\' && separators == 3)) path += L'\\';
  return path;
}

std::string storedCaseOf(const std::string& hostPath) {
  // The root, "/C:" or "/UNC/server/share", is kept as it is.
  const bool share = hostPath.compare(0, 5, "/UNC/") == 0;
  size_t at = share ? 4 : 0;
  for (int skip = share ? 2 : 1; skip > 0 && at != std::string::npos; --skip) at = hostPath.find('/', at + 1);
  if (at == std::string::npos) return hostPath;
  std::string stored = hostPath.substr(0, at);
  while (at < hostPath.size()) {
    const size_t end = std::min(hostPath.find('/', at + 1), hostPath.size());
    const std::string candidate = stored + hostPath.substr(at, end - at);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(windowsPathOf(candidate).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return candidate + hostPath.substr(end);
    FindClose(search);
    stored += '/';
    stored += utf8Of(found.cFileName, wcslen(found.cFileName));
    at = end;
  }
  return stored;
}

// FindExInfoStandard: the basic level leaves the short names out.
uint16_t WindowsDirectories::list(const char* directory, common::Listing& listing) {
  std::wstring pattern = windowsPathOf(directory);
  if (pattern.empty()) return 3;
  if (pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ? 0 : dosError(error);
  }
  uint16_t code = 0;
  do {
    if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) continue;
    if (!listing.add(utf8Of(found.cFileName, wcslen(found.cFileName)), ownNameOf(found))) code = 8;
  } while (code == 0 && FindNextFileW(search, &found));
  FindClose(search);
  return code;
}

bool WindowsDirectories::ownName(const char* path, common::OwnName& name) {
  const std::wstring windowsPath = windowsPathOf(path);
  if (windowsPath.empty() || windowsPath.find_first_of(L"*?") != std::wstring::npos) return false;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW(windowsPath.c_str(), FindExInfoStandard, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  const std::string own = ownNameOf(found);
  name = std::string_view(own);
  return !own.empty() && !name.cut();
}

// A directory too is opened (FILE_FLAG_BACKUP_SEMANTICS) for its volume and index; an entry
// that is there but does not open (another program holds it without sharing) is answered by
// its attributes.
uint16_t WindowsDirectories::look(const char* path, EntryInfo& info) {
  const std::wstring windowsPath = windowsPathOf(path);
  if (windowsPath.empty()) return 3;
  const HANDLE handle = CreateFileW(windowsPath.c_str(), 0, shareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    const bool known = infoOfHandle(handle, info);
    CloseHandle(handle);
    if (known) return 0;
  }
  WIN32_FILE_ATTRIBUTE_DATA found;
  if (!GetFileAttributesExW(windowsPath.c_str(), GetFileExInfoStandard, &found)) return lastDosError();
  info = EntryInfo();
  info.kind = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::directory : EntryKind::file;
  info.ownerMayWrite = (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
  info.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  return 0;
}

// "." and ".." resolved by the name alone, as Windows resolves them; a link is followed by the
// system when the name is opened.
uint16_t WindowsDirectories::canonical(const char* path, common::HostPath& resolved) {
  const std::wstring windowsPath = windowsPathOf(path);
  if (windowsPath.empty()) return 3;
  wchar_t buffer[MAX_PATH * 4];
  const DWORD length = GetFullPathNameW(windowsPath.c_str(), MAX_PATH * 4, buffer, nullptr);
  if (length == 0 || length >= MAX_PATH * 4) return 3;
  const std::string form = hostFormOf(std::wstring(buffer, length));
  resolved = std::string_view(form);
  return form.empty() || resolved.cut() ? 3 : 0;
}

uint16_t WindowsDirectories::workingDirectory(common::HostPath& path) {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH * 4, buffer);
  if (length == 0 || length >= MAX_PATH * 4) return 3;
  const std::string form = storedCaseOf(hostFormOf(std::wstring(buffer, length)));
  path = std::string_view(form);
  return form.empty() || path.cut() ? 3 : 0;
}

// Where the system's commit limit is short of it, a smaller room is taken, down to 4 MiB.
char* WindowsDirectories::mapTableRoom(size_t& size) {
  for (size = size_t{256} << 20; size >= (size_t{4} << 20); size /= 4) {
    if (void* room = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) return static_cast<char*>(room);
  }
  return nullptr;
}

void WindowsDirectories::unmapTableRoom(char* room, size_t) { VirtualFree(room, 0, MEM_RELEASE); }

uint16_t WindowsDirectories::lookByOpening(const char* path, int how, EntryInfo& info,
                                           intptr_t& handle, int& openError) {
  handle = noHandle;
  openError = 0;
  const std::wstring windowsPath = windowsPathOf(path);
  if (windowsPath.empty()) return 3;
  const HANDLE opened = CreateFileW(windowsPath.c_str(), static_cast<DWORD>(how), shareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return 2;
    openError = static_cast<int>(error);
    return look(path, info);
  }
  if (!infoOfHandle(opened, info)) {
    const uint16_t code = lastDosError();
    CloseHandle(opened);
    return code;
  }
  handle = reinterpret_cast<intptr_t>(opened);
  return 0;
}

void WindowsDirectories::close(intptr_t handle) {
  if (handle != noHandle) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

common::HostDirectory& systemDirectories() { return system; }

}  // namespace platform::windows_host
