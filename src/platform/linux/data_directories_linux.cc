#include "platform/linux/data_directories_linux.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/file_services.h"
#include "platform/common/dos_view_names.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/linux/host_directory_linux.h"
#include "platform/linux/system.h"

extern char** environ;

namespace platform {

namespace linux_host {

namespace {

// The value of the first NAME=value string for the name; empty when there is none.
std::string_view valueOf(const char* const* variables, std::string_view name) {
  for (const char* const* v = variables; v != nullptr && *v != nullptr; ++v) {
    const std::string_view text(*v);
    if (text.size() > name.size() && text.compare(0, name.size(), name) == 0 &&
        text[name.size()] == '=') {
      return text.substr(name.size() + 1);
    }
  }
  return {};
}

void addEntry(std::vector<std::string>& directories, std::string_view base) {
  if (base.empty() || base.front() != '/') return;
  std::string directory(base);
  if (directory.back() != '/') directory += '/';
  directories.push_back(directory + "morbel");
}

// A DOS directory that the tag file's 8.3 name can follow within a DOS path of 79 characters:
// the directory, a backslash and 12 characters.
constexpr size_t longestDirectory = 79 - 1 - 12;
constexpr size_t longestList = 255;

}  // namespace

std::string ownDataDirectoryOf(const char* const* variables) {
  std::vector<std::string> directories;
  const std::string_view home = valueOf(variables, "XDG_DATA_HOME");
  if (!home.empty() && home.front() == '/') {
    addEntry(directories, home);
  } else {
    const std::string_view user = valueOf(variables, "HOME");
    if (!user.empty() && user.front() == '/') {
      addEntry(directories, std::string(user) + (user.back() == '/' ? "" : "/") + ".local/share");
    }
  }
  return directories.empty() ? std::string() : directories.front();
}

std::vector<std::string> dataDirectoriesOf(const char* const* variables) {
  std::vector<std::string> directories;
  if (std::string own = ownDataDirectoryOf(variables); !own.empty())
    directories.push_back(std::move(own));
  std::string_view list = valueOf(variables, "XDG_DATA_DIRS");
  if (list.empty()) list = "/usr/local/share:/usr/share";
  while (!list.empty()) {
    const size_t end = std::min(list.find(':'), list.size());
    addEntry(directories, list.substr(0, end));
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return directories;
}

std::string dosDataDirectories(const char* const* variables) {
  std::string list;
  for (const std::string& directory : dataDirectoriesOf(variables)) {
    struct stat info;
    std::string dos;
    if (sys::stat(directory.c_str(), info) != 0 || !S_ISDIR(info.st_mode) ||
        !common::dosPathOfHost(dosView(), directory, dos) || dos.size() > longestDirectory) {
      continue;
    }
    const size_t longer = list.size() + (list.empty() ? 0 : 1) + dos.size();
    if (longer > longestList) break;
    if (!list.empty()) list += ';';
    list += dos;
  }
  return list;
}

bool makeDirectories(const std::string& directory) {
  std::string path;
  for (const std::string& component : common::hostComponents(directory)) {
    path += '/';
    path += component;
    // Made for this user alone, as the base directory convention asks of its directories.
    const int error = sys::mkdir(path.c_str(), 0700);
    if (error != 0 && error != EEXIST) return false;
  }
  struct stat info;
  return sys::stat(path.c_str(), info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace linux_host

// $XDG_DATA_HOME/morbel, ~/.local/share/morbel by default: the first of the data directories.
bool ownDataDirectory(char (&directory)[80]) {
  const std::string own = linux_host::ownDataDirectoryOf(environ);
  if (own.empty() || !linux_host::makeDirectories(own)) return false;
  std::string dos;
  if (!common::dosPathOfHostFile(linux_host::dosView(), own + "/", dos) ||
      dos.size() > linux_host::longestDirectory)
    return false;
  if (dos.size() > 3 && dos.back() == '\\') dos.pop_back();
  memcpy(directory, dos.c_str(), dos.size() + 1);
  return true;
}

// Built from the host environment when asked for: only a run that finds its tag file neither in
// the current directory nor along PATH asks.
const char* dataDirectories() {
  static std::string list;
  list = linux_host::dosDataDirectories(environ);
  return list.c_str();
}

}  // namespace platform
