// Windows' files as the DOS view (platform/common/dos_view.h) sees them, where a name needs more
// than Windows' own: an entry of a volume that keeps no 8.3 names, which the view then shows
// under an alias, and a directory on no drive letter (\\server\share), which gets a letter of
// its own. Never included above the seam.
//
// The view's host paths are Windows' full paths written with "/": "C:\Mail\x" is "/C:/Mail/x",
// the root of drive C: is "/C:", and "\\server\share\x" is "/UNC/server/share/x".
#pragma once
#include <string>

#include "platform/common/host_directory.h"

namespace platform::windows_host {

// The view's host path of a Windows path and back. hostFormOf takes a full path (a drive
// letter's, a UNC path, either also with the \\?\ prefix) and gives "" for any other.
std::string hostFormOf(const std::wstring& windowsPath);
std::wstring windowsPathOf(const std::string& hostPath);

// The host path with each existing component in the letter case the volume keeps it in: the
// view tells entries apart by their names as the directory lists them.
std::string storedCaseOf(const std::string& hostPath);

// Windows' files through FindFirstFileExW, GetFileInformationByHandle and GetFullPathNameW. An
// entry's own 8.3 name is the short name Windows keeps for it, or its name itself where that is
// an 8.3 name; an entry of a long name on a volume that keeps no short names has none.
class WindowsDirectories : public common::HostDirectory {
 public:
  uint16_t list(const char* directory, common::Listing& listing) override;
  bool ownName(const char* path, common::OwnName& name) override;
  bool keepsOwnNames() override { return true; }
  uint16_t look(const char* path, common::EntryInfo& info) override;
  uint16_t canonical(const char* path, common::HostPath& resolved) override;
  uint16_t workingDirectory(common::HostPath& path) override;
  // how is the access that CreateFileW is asked for.
  uint16_t lookByOpening(const char* path, int how, common::EntryInfo& info,
                         intptr_t& handle, int& openError) override;
  void close(intptr_t handle) override;
  // Committed memory, which Windows gives pages for only as they are touched.
  char* mapTableRoom(size_t& size) override;
  void unmapTableRoom(char* room, size_t size) override;

 protected:
  ~WindowsDirectories() = default;
};

// The one that the program's names go through.
common::HostDirectory& systemDirectories();

}  // namespace platform::windows_host
