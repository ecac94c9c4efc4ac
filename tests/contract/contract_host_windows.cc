// The contract suite's machine on Windows: C:\WORK made afresh on the system's drive C: (under
// Wine, the prefix's), and made the current directory.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/windows/blocks_windows.h"
#include "platform/windows/names_windows.h"
#include "tests/contract/contract_host.h"

namespace contract {

namespace {

std::wstring hostPath(const std::string& path) {
  return L"C:\\" + platform::windows_host::wideOf(path.c_str());
}

// Removes a directory with everything in it.
void removeTree(const std::wstring& directory) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = directory + L"\\" + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        removeTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(directory.c_str());
}

}  // namespace

void setUpMachine() {
  SetCurrentDirectoryW(L"C:\\");
  removeTree(L"C:\\WORK");
  ASSERT_TRUE(CreateDirectoryW(L"C:\\WORK", nullptr));
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\WORK"));
}

void tearDownMachine() {
  SetCurrentDirectoryW(L"C:\\");
  removeTree(L"C:\\WORK");
}

void makeDirectory(const std::string& path) { CreateDirectoryW(hostPath(path).c_str(), nullptr); }

void makeFile(const std::string& path, const std::string& bytes) {
  const HANDLE handle = CreateFileW(hostPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(handle);
}

void makeReadOnly(const std::string& path) {
  SetFileAttributesW(hostPath(path).c_str(), FILE_ATTRIBUTE_READONLY);
}

std::string fileBytes(const std::string& path) {
  // Read as another program reads it, beside the program's own handles on it.
  const HANDLE handle = CreateFileW(hostPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::string();
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(handle);
  return bytes;
}

// An entry of its directory's listing: a device name is no file there, whatever the system
// answers for the name itself.
bool fileThere(const std::string& path) {
  const std::wstring full = hostPath(path);
  const size_t slash = full.find_last_of(L'\\');
  const std::wstring name = full.substr(slash + 1);
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((full.substr(0, slash) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool there = false;
  do {
    there = there || (lstrcmpiW(found.cFileName, name.c_str()) == 0 &&
                      (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return there;
}

bool dosRules() { return false; }

size_t blockSize() { return platform::windows_host::blockSize; }

void writeOutAsAtTheEnd() { platform::windows_host::diskBlocks.writeOutAfterSignal(); }

}  // namespace contract
