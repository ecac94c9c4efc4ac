// The in-memory tree as the DOS view sees it. See host_directory_fake.h.
#include "platform/fake/host_directory_fake.h"

#include <new>
#include <string_view>
#include <vector>

#include "platform/common/dos_view_drives.h"
#include "platform/common/dos_view_names.h"
#include "platform/fake/host_fake.h"

namespace platform::fake {

namespace {

using common::EntryInfo;
using common::EntryKind;

std::map<std::string, TreeEntry> tree;
uint64_t lastSerial = 0;
std::string workingDirectory = "/C";
bool viewOutOfDate = true;

// The path as the tree holds it: no trailing slash, "" for the root.
std::string treePath(const std::string& path) {
  std::string held = path;
  while (!held.empty() && held.back() == '/') held.pop_back();
  return held;
}

// The code for a path that the tree does not hold: 2 when its directory is there, else 3 (a
// directory on the way is missing or a file).
uint16_t missingCode(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return 2;
  const auto found = tree.find(path.substr(0, slash));
  return found != tree.end() && found->second.directory ? 2 : 3;
}

// The non-empty components of a path.
std::vector<std::string> componentsOf(std::string_view path) {
  std::vector<std::string> components;
  for (std::string_view component; common::nextHostComponent(path, component);)
    components.emplace_back(component);
  return components;
}

class TreeDirectories final : public common::HostDirectory {
 public:
  uint16_t list(const char* directory, common::Listing& listing) override {
    const std::string held = treePath(directory);
    if (!held.empty()) {
      const auto found = tree.find(held);
      if (found == tree.end()) return missingCode(held);
      if (!found->second.directory) return 3;
    }
    const std::string prefix = held + "/";
    for (auto entry = tree.lower_bound(prefix);
         entry != tree.end() && entry->first.compare(0, prefix.size(), prefix) == 0; ++entry) {
      if (entry->first.find('/', prefix.size()) == std::string::npos &&
          !listing.add(std::string_view(entry->first).substr(prefix.size()), std::string_view()))
        return 8;
    }
    return 0;
  }

  uint16_t look(const char* path, EntryInfo& info) override {
    const std::string given = path;
    const std::string held = treePath(given);
    info = EntryInfo();
    if (held.empty()) {
      info.kind = EntryKind::directory;
      info.ownerMayWrite = true;
      return 0;
    }
    const auto found = tree.find(held);
    if (found == tree.end()) return missingCode(held);
    if (given.size() > held.size() && !found->second.directory) return 3;  // "FILE/"
    const TreeEntry& entry = found->second;
    info.kind = entry.directory ? EntryKind::directory : EntryKind::file;
    info.ownerMayWrite = (entry.attributes & attributeReadOnly) == 0;
    info.size = entry.bytes.size();
    info.entry = entry.serial;
    return 0;
  }

  // The tree has no links: "." and ".." are applied, a relative path taken from the working
  // directory, and every component must be there.
  uint16_t canonical(const char* path, common::HostPath& resolved) override {
    std::vector<std::string> components =
        path[0] != '/' ? componentsOf(fake::workingDirectory) : std::vector<std::string>();
    for (std::string& component : componentsOf(path)) {
      if (component == ".") continue;
      if (component == "..") {
        if (!components.empty()) components.pop_back();
        continue;
      }
      components.push_back(std::move(component));
    }
    std::string held;
    for (const std::string& component : components) held += "/" + component;
    EntryInfo info;
    if (const uint16_t code = look(held.c_str(), info); code != 0) return code;
    resolved = held.empty() ? std::string_view("/") : std::string_view(held);
    return resolved.cut() ? 3 : 0;
  }

  uint16_t workingDirectory(common::HostPath& path) override {
    path = std::string_view(fake::workingDirectory);
    return path.cut() ? 3 : 0;
  }

  // Nothing in memory needs opening: the handle is the entry's serial number. A refused entry
  // does not open (5).
  uint16_t lookByOpening(const char* path, int, EntryInfo& info, intptr_t& handle,
                         int& openError) override {
    handle = noHandle;
    openError = 0;
    if (const uint16_t code = look(path, info); code != 0) return code == 3 ? 3 : 2;
    const auto found = tree.find(treePath(path));
    if (found != tree.end() && found->second.refused) {
      openError = 5;
    } else {
      handle = static_cast<intptr_t>(info.entry);
    }
    return 0;
  }

  void close(intptr_t) override {}

  // From the heap, left as it comes: a large block is mapped afresh, its pages taken as they
  // are touched.
  char* mapTableRoom(size_t& size) override {
    size = size_t{256} << 20;
    return new (std::nothrow) char[size];
  }
  void unmapTableRoom(char* room, size_t) override { delete[] room; }
};

TreeDirectories directories;
constinit common::DosView view;

}  // namespace

std::map<std::string, TreeEntry>& fileTree() { return tree; }

TreeEntry& addTreeEntry(const std::string& path, TreeEntry entry) {
  entry.serial = ++lastSerial;
  TreeEntry& added = tree[path];
  added = std::move(entry);
  return added;
}

std::string driveDirectoryPath(uint8_t drive) {
  return std::string("/") + static_cast<char>('A' + drive);
}

void setWorkingDirectory(const std::string& path) {
  workingDirectory = path;
  treeChangedOutsideRun();
}

void treeChangedOutsideRun() {
  if (!runGoing()) viewOutOfDate = true;
}

common::DosView& dosView() {
  if (viewOutOfDate) {
    common::DriveRoots roots;
    for (uint8_t drive = 0; drive < 26; ++drive) {
      const auto found = tree.find(driveDirectoryPath(drive));
      if (found != tree.end() && found->second.directory) roots.set(drive, found->first);
    }
    common::ViewProblem problem;
    if (!common::setUpDosView(view, directories, roots, problem)) fail(std::string(problem.view()));
    viewOutOfDate = false;
  }
  return view;
}

}  // namespace platform::fake
