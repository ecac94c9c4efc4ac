#include "platform/linux/data_directories_linux.h"

#include <errno.h>
#include <unistd.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "platform/file_services.h"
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
    if (text.size() > name.size() && text[name.size()] == '=' &&
        std::string_view(text.data(), name.size()) == name) {
      return std::string_view(text.data() + name.size() + 1, text.size() - name.size() - 1);
    }
  }
  return {};
}

// "morbel" in an absolute base directory; false for a relative one or one too long.
bool entryOf(std::string_view base, std::string_view below, DataDirectory& directory) {
  if (base.empty() || base.front() != '/') return false;
  directory.assign(base.data(), base.size());
  if (!below.empty()) {
    if (directory.back() != '/') directory += '/';
    directory += below;
  }
  if (directory.back() != '/') directory += '/';
  directory += "morbel";
  return !directory.cut();
}

// A DOS directory that the tag file's 8.3 name can follow within a DOS path of 79 characters:
// the directory, a backslash and 12 characters.
constexpr size_t longestDirectory = 79 - 1 - 12;

}  // namespace

bool ownDataDirectoryOf(const char* const* variables, DataDirectory& directory) {
  directory.clear();
  const std::string_view home = valueOf(variables, "XDG_DATA_HOME");
  if (!home.empty() && home.front() == '/') return entryOf(home, {}, directory);
  return entryOf(valueOf(variables, "HOME"), ".local/share", directory);
}

DataDirectories::DataDirectories(const char* const* variables) : variables_(variables) {
  rest_ = valueOf(variables, "XDG_DATA_DIRS");
  if (rest_.empty()) rest_ = "/usr/local/share:/usr/share";
}

bool DataDirectories::next(DataDirectory& directory) {
  if (!ownTaken_) {
    ownTaken_ = true;
    if (ownDataDirectoryOf(variables_, directory)) return true;
  }
  while (!rest_.empty()) {
    const size_t colon = rest_.find(':');
    const size_t end = colon == std::string_view::npos ? rest_.size() : colon;
    const std::string_view base(rest_.data(), end);
    rest_.remove_prefix(colon == std::string_view::npos ? end : end + 1);
    if (entryOf(base, {}, directory)) return true;
  }
  return false;
}

void dosDataDirectories(const char* const* variables, DataList& list) {
  size_t used = 0;
  DataDirectories directories(variables);
  DataDirectory directory;
  while (directories.next(directory)) {
    struct stat info;
    common::DosPathText dos;
    if (sys::stat(directory.c_str(), info) != 0 || !S_ISDIR(info.st_mode) ||
        !common::dosPathOfHost(dosView(), directory.view(), dos) ||
        dos.size() > longestDirectory) {
      continue;
    }
    const size_t longer = used + (used == 0 ? 0 : 1) + dos.size();
    if (longer > longestDataList) break;
    if (used != 0) list[used++] = ';';
    memcpy(list + used, dos.data(), dos.size());
    used += dos.size();
  }
  list[used] = 0;
}

bool makeDirectories(const char* directory) {
  DataDirectory path;
  const std::string_view whole(directory);
  for (size_t at = 0; at < whole.size();) {
    size_t end = whole.find('/', at);
    if (end == std::string_view::npos) end = whole.size();
    if (end > at) {
      path += '/';
      path.append(whole.data() + at, end - at);
      if (path.cut()) return false;
      // Made for this user alone, as the base directory convention asks of its directories.
      const int error = sys::mkdir(path.c_str(), 0700);
      if (error != 0 && error != EEXIST) return false;
    }
    at = end + 1;
  }
  struct stat info;
  return sys::stat(path.c_str(), info) == 0 && S_ISDIR(info.st_mode);
}

bool mayMakeDirectories(const char* directory) {
  DataDirectory path{std::string_view(directory)};
  if (path.cut() || path.empty() || path[0] != '/') return false;
  bool whole = true;
  while (true) {
    struct stat info;
    const int error = sys::stat(path.c_str(), info);
    if (error == 0) {
      return S_ISDIR(info.st_mode) && (whole || sys::access(path.c_str(), W_OK | X_OK) == 0);
    }
    // Only a name that is not there is to be made; any other answer (a file on the way, no
    // right to look) stays one when the directories are made.
    if (error != ENOENT) return false;
    const size_t slash = path.rfind('/');
    path.truncate(slash == 0 ? 1 : slash);
    whole = false;
  }
}

}  // namespace linux_host

// $XDG_DATA_HOME/morbel, ~/.local/share/morbel by default: the first of the data directories.
// A directory not there yet is named as a new file would be: its first missing directory is
// bound to its DOS name in the view, the ones below it take the names they have alone in their
// directories, as they will be once made.
bool ownDataDirectory(char (&directory)[80]) {
  linux_host::DataDirectory own;
  if (!linux_host::ownDataDirectoryOf(environ, own) || !linux_host::mayMakeDirectories(own.c_str()))
    return false;
  common::DosPathText dos;
  // With its trailing slash, the path names the directory itself.
  common::HostPath asDirectory(own.view());
  asDirectory += '/';
  if (asDirectory.cut() || !common::dosPathOfHostFile(linux_host::dosView(), asDirectory, dos) ||
      dos.size() > linux_host::longestDirectory)
    return false;
  if (dos.size() > 3 && dos.back() == '\\') dos.truncate(dos.size() - 1);
  memcpy(directory, dos.c_str(), dos.size() + 1);
  return true;
}

bool makeOwnDataDirectory() {
  linux_host::DataDirectory own;
  return linux_host::ownDataDirectoryOf(environ, own) && linux_host::makeDirectories(own.c_str());
}

// Built from the host environment when asked for: only a run that finds its tag file neither in
// the current directory nor along PATH asks.
const char* dataDirectories() {
  static linux_host::DataList list;
  linux_host::dosDataDirectories(environ, list);
  return list;
}

}  // namespace platform
