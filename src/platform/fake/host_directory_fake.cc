// The in-memory tree as the DOS view sees it. See host_directory_fake.h.
#include "platform/fake/host_directory_fake.h"

#include <algorithm>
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

class TreeDirectories final : public common::HostDirectory {
 public:
  uint16_t list(const std::string& directory, std::vector<std::string>& names) override {
    names.clear();
    const std::string held = treePath(directory);
    if (!held.empty()) {
      const auto found = tree.find(held);
      if (found == tree.end()) return missingCode(held);
      if (!found->second.directory) return 3;
    }
    const std::string prefix = held + "/";
    for (auto entry = tree.lower_bound(prefix);
         entry != tree.end() && entry->first.compare(0, prefix.size(), prefix) == 0; ++entry) {
      if (entry->first.find('/', prefix.size()) == std::string::npos)
        names.push_back(entry->first.substr(prefix.size()));
    }
    std::sort(names.begin(), names.end());
    return 0;
  }

  uint16_t look(const std::string& path, EntryInfo& info) override {
    const std::string held = treePath(path);
    info = EntryInfo();
    if (held.empty()) {
      info.kind = EntryKind::directory;
      info.ownerMayWrite = true;
      return 0;
    }
    const auto found = tree.find(held);
    if (found == tree.end()) return missingCode(held);
    if (path.size() > held.size() && !found->second.directory) return 3;  // "FILE/"
    const TreeEntry& entry = found->second;
    info.kind = entry.directory ? EntryKind::directory : EntryKind::file;
    info.ownerMayWrite = (entry.attributes & attributeReadOnly) == 0;
    info.size = entry.bytes.size();
    info.entry = entry.serial;
    return 0;
  }

  // The tree has no links: "." and ".." are applied, a relative path taken from the working
  // directory, and every component must be there.
  uint16_t canonical(const std::string& path, std::string& resolved) override {
    std::vector<std::string> components =
        path.empty() || path.front() != '/' ? common::hostComponents(fake::workingDirectory)
                                            : std::vector<std::string>();
    for (std::string& component : common::hostComponents(path)) {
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
    if (const uint16_t code = look(held, info); code != 0) return code;
    resolved = held.empty() ? "/" : held;
    return 0;
  }

  uint16_t workingDirectory(std::string& path) override {
    path = fake::workingDirectory;
    return 0;
  }

  // Nothing in memory needs opening: the handle is the entry's serial number. A refused entry
  // does not open (5).
  uint16_t lookByOpening(const std::string& path, int, EntryInfo& info, intptr_t& handle,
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
};

TreeDirectories directories;
common::DosView view;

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
      if (found != tree.end() && found->second.directory) roots[drive] = found->first;
    }
    std::string problem;
    if (!common::setUpDosView(view, directories, roots, problem)) fail(problem);
    viewOutOfDate = false;
  }
  return view;
}

}  // namespace platform::fake
