// DOS paths resolved onto host paths, and host paths shown as DOS paths. See
// dos_view_resolution.h and docs/dos-view.md.
//
// A DOS name is resolved in steps: the drive and its root; the DOS name components from that
// root, with the current directory, "." and ".." applied; each component found in its host
// directory by case resolution; the host's answers turned into DOS codes on the way.
#include "platform/common/dos_view_resolution.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/common/ascii_case.h"
#include "platform/common/dos_view_devices.h"
#include "platform/common/dos_view_drives.h"
#include "platform/common/dos_view_names.h"

namespace platform::common {

namespace {

// A code for the name itself as a code for a directory on the way: what is missing there is a
// path not found.
uint16_t onTheWay(uint16_t code) { return code == 2 ? 3 : code; }

// A DOS name taken apart.
struct DosPath {
  uint8_t drive = 0;
  std::vector<std::string> components;  // from the drive's root
  // No separator follows the last component, so it may name a file or a device. "FILE\",
  // "FILE\." and "FILE/" name a directory or nothing.
  bool endsInName = false;
};

// Step 1: the drive, "X:" or the current one. As on DOS, a name on a drive letter that does
// not exist, or on no letter at all, fails with 3 (path not found).
uint16_t takeDrive(const DosView& view, std::string_view& rest, uint8_t& drive) {
  drive = view.current;
  if (rest.size() >= 2 && rest[1] == ':') {
    const char letter = upperAscii(rest[0]);
    if (letter < 'A' || letter > 'Z') return 3;
    drive = static_cast<uint8_t>(letter - 'A');
    rest.remove_prefix(2);
  }
  return view.exists[drive] ? 0 : 3;
}

// Step 2a: a name without a leading separator starts in the drive's current directory.
void startInCurrentDirectory(const DosView& view, uint8_t drive,
                             std::vector<std::string>& components) {
  const std::string& directory = view.directories[drive];
  for (size_t start = 0; start < directory.size();) {
    const size_t end = std::min(directory.find('\\', start), directory.size());
    components.emplace_back(directory.substr(start, end - start));
    start = end + 1;
  }
}

// DOS ignores the dots that end a name: "NAME." is NAME. A name of dots only stays as it is.
std::string_view withoutTrailingDots(std::string_view component) {
  if (component.find_first_not_of('.') == std::string_view::npos) return component;
  while (component.back() == '.') component.remove_suffix(1);
  return component;
}

// Step 2b: the components after the drive, "\" and "/" both separating. As on DOS, "." is the
// directory itself and ".." goes up one directory, but never above the root.
void addComponents(std::string_view rest, DosPath& path) {
  path.endsInName = false;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find_first_of("\\/"), rest.size());
    const bool separated = end < rest.size();
    const std::string_view component = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (component.empty() || component == ".") {
      path.endsInName = false;
    } else if (component == "..") {
      if (!path.components.empty()) path.components.pop_back();
      path.endsInName = false;
    } else {
      path.components.emplace_back(withoutTrailingDots(component));
      path.endsInName = !separated;
    }
  }
}

uint16_t takeApart(const DosView& view, const char* name, DosPath& path) {
  std::string_view rest(name);
  if (const uint16_t code = takeDrive(view, rest, path.drive); code != 0) return code;
  if (rest.empty() || (rest.front() != '\\' && rest.front() != '/')) {
    startInCurrentDirectory(view, path.drive, path.components);
  }
  addComponents(rest, path);
  return 0;
}

// Step 3: case resolution of one component in a host directory. DOS names know no letter case
// and the host's do, so a component names, in this order: the host name that start-up bound it
// to, for a file that the user named; the entry of exactly that name; else the first in byte
// order of the entries that differ from it in letter case only (for an 8.3 name, the entry
// whose DOS name it is); else the entry whose short alias it is, a case variant's included.

// What a component reached in a directory: its host name, whether it is a directory, and the
// host's answer about it when that was asked in this look-up.
struct Found {
  std::string host;
  bool isDirectory = false;
  bool remembered = false;  // taken from an earlier look-up of the run: of info, only the
                            // volume and entry are filled in, as they were then
  EntryInfo info;
  intptr_t handle = HostDirectory::noHandle;  // opened by the look-up (see statFound)
  int openError = 0;  // the look-up's open failed so (the host's answer), the entry being there
};

const Remembered* rememberedEntry(const DosView& view, const std::string& directory,
                                  const std::string& component) {
  for (const Remembered& entry : view.remembered) {
    if (entry.component == component && entry.directory == directory) return &entry;
  }
  return nullptr;
}

void remember(DosView& view, const std::string& directory, const std::string& component,
              const Found& found) {
  for (Remembered& entry : view.remembered) {
    if (entry.component == component && entry.directory == directory) {
      entry.host = found.host;
      entry.isDirectory = found.isDirectory;
      entry.volume = found.info.volume;
      entry.entry = found.info.entry;
      return;
    }
  }
  view.remembered.push_back({directory, component, found.host, found.isDirectory,
                             found.info.volume, found.info.entry});
}

void forget(DosView& view, const std::string& directory, const std::string& component) {
  std::erase_if(view.remembered, [&](const Remembered& entry) {
    return entry.component == component && entry.directory == directory;
  });
}

// The host's answer about the entry found: 0, 2 when it is not there. With openHow the entry
// is opened (HostDirectory::lookByOpening) instead of looked up by name.
uint16_t statFound(DosView& view, const std::string& directory, Found& found, int openHow) {
  const std::string path = joinHost(directory, found.host);
  const uint16_t code =
      openHow == lookUpOnly
          ? view.host->look(path, found.info)
          : view.host->lookByOpening(path, openHow, found.info, found.handle, found.openError);
  if (code != 0) return code;
  found.isDirectory = found.info.kind == EntryKind::directory;
  return 0;
}

// The host entry that a component names. Returns 0 with what it found, 2 (file not found)
// when the directory holds none (with the bound host name, when there is one), or the DOS code
// of the host failure that stopped the search; a directory that cannot be listed fails as a
// directory on the way. With openHow the entry found is opened (see statFound), unless it
// was remembered.
uint16_t findEntry(DosView& view, const std::string& directory, const std::string& component,
                   bool afresh, Found& found, int openHow = lookUpOnly) {
  if (const Remembered* entry = afresh ? nullptr : rememberedEntry(view, directory, component)) {
    found.host = entry->host;
    found.isDirectory = entry->isDirectory;
    found.info.volume = entry->volume;
    found.info.entry = entry->entry;
    found.remembered = true;
    return 0;
  }
  uint16_t code = 2;
  if (const std::string* bound = boundName(view, directory, component)) {
    found.host = *bound;
    code = statFound(view, directory, found, openHow);
  } else if (holdsNonDosCharacter(component)) {
    // DOS takes no such name for a file, so no host entry is reached through one, even where
    // a host name holds the same characters.
    return 2;
  } else {
    found.host = component;
    code = statFound(view, directory, found, openHow);
    if (code == 2) {
      found.host.clear();
      DirectoryTable& table = tableOf(view, directory);
      if (table.listCode != 0) return onTheWay(table.listCode);
      if (caseVariantEntry(table, component, found.host) ||
          aliasEntry(table, component, found.host))
        code = statFound(view, directory, found, openHow);
    }
  }
  if (code == 0) {
    remember(view, directory, component, found);
  } else {
    forget(view, directory, component);
  }
  return code;
}

// Step 4: the walk through the host directories, one component after the other, each host
// answer turned into a DOS code where it is met.
struct Walk {
  std::string host;  // the host directory reached
  // Every component so far was a directory of the current directory, so the next may be too.
  bool onBound = false;
  bool afresh = false;        // nothing remembered is taken
  bool remembered = false;    // something remembered was taken
  bool isDirectory = false;   // host is known to be a directory
};

// The next component through the host directories the current directory was found for, when it
// names the next of them.
bool followBound(const DosView& view, Walk& walk, size_t depth, const std::string& component) {
  if (walk.onBound && depth < view.bound.size() &&
      equalsIgnoringCase(component, view.bound[depth].dos)) {
    appendHost(walk.host, view.bound[depth].host);
    walk.isDirectory = false;
    return true;
  }
  walk.onBound = false;
  return false;
}

// A directory on the way to the last component. Whatever is missing there is a path not
// found (3), as is a file where a directory should be.
uint16_t enterDirectory(DosView& view, Walk& walk, size_t depth, const std::string& component) {
  if (followBound(view, walk, depth, component)) return 0;
  Found found;
  if (const uint16_t code = findEntry(view, walk.host, component, walk.afresh, found); code != 0)
    return onTheWay(code);
  walk.remembered = walk.remembered || found.remembered;
  appendHost(walk.host, found.host);
  walk.isDirectory = found.isDirectory;
  return found.isDirectory ? 0 : 3;
}

// A device inside a directory that does not exist is not found (3).
uint16_t resolveDevice(DosView& view, const Walk& walk, ResolvedName::Kind kind,
                       ResolvedName& resolved) {
  if (!walk.isDirectory) {
    EntryInfo info;
    if (const uint16_t code = view.host->look(directoryPath(walk.host), info); code != 0)
      return onTheWay(code);
    if (info.kind != EntryKind::directory) return 3;
  }
  resolved.kind = kind;
  return 0;
}

// The last component: a device, an existing entry, or the place of a new file.
uint16_t resolveLast(DosView& view, Walk& walk, const DosPath& path, int openHow,
                     ResolvedName& resolved) {
  const size_t depth = path.components.size() - 1;
  const std::string& component = path.components[depth];
  if (path.endsInName) {
    switch (dosDeviceNamed(component)) {
      case DosDevice::nul: return resolveDevice(view, walk, ResolvedName::Kind::nullDevice, resolved);
      case DosDevice::console:
        return resolveDevice(view, walk, ResolvedName::Kind::consoleDevice, resolved);
      case DosDevice::other:
        return resolveDevice(view, walk, ResolvedName::Kind::otherDevice, resolved);
      case DosDevice::none: break;
    }
  }
  if (followBound(view, walk, depth, component)) {
    if (view.host->look(walk.host, resolved.info) == 0) {
      resolved.haveInfo = resolved.haveIdentity = true;
      walk.isDirectory = resolved.info.kind == EntryKind::directory;
    }
  } else {
    Found found;
    const uint16_t code = findEntry(view, walk.host, component, walk.afresh, found, openHow);
    // "NEWFILE\" names a directory: where none is, the path is not found, and no file of that
    // name is made.
    if (code == 2 && !path.endsInName) return 3;
    if (code == 2) {
      resolved.kind = ResolvedName::Kind::missingEntry;
      resolved.hostPath = joinHost(walk.host, found.host.empty() ? component : found.host);
      resolved.invalidName = holdsNonDosCharacter(component);
      return 0;
    }
    if (code != 0) return code;
    appendHost(walk.host, found.host);
    walk.isDirectory = found.isDirectory;
    resolved.remembered = found.remembered;
    resolved.haveInfo = !found.remembered;
    resolved.info = found.info;
    resolved.haveIdentity = true;
    resolved.handle = found.handle;
    resolved.openError = found.openError;
  }
  // "MSGTMP\" asks for a directory: a file of that name is not found on the way.
  if (!path.endsInName && (resolved.haveInfo || resolved.remembered) && !walk.isDirectory)
    return 3;
  resolved.kind = ResolvedName::Kind::hostEntry;
  resolved.hostPath = directoryPath(walk.host);
  return 0;
}

}  // namespace

uint16_t resolveDosName(DosView& view, const char* name, ResolvedName& resolved, bool afresh,
                        int openHow) {
  resolved = ResolvedName();
  DosPath path;
  if (const uint16_t code = takeApart(view, name, path); code != 0) return code;
  Walk walk;
  walk.host = view.roots[path.drive];
  walk.onBound = path.drive == view.current;
  walk.afresh = afresh;
  if (path.components.empty()) {
    resolved.hostPath = directoryPath(walk.host);
    return 0;
  }
  uint16_t code = 0;
  for (size_t depth = 0; code == 0 && depth + 1 < path.components.size(); ++depth)
    code = enterDirectory(view, walk, depth, path.components[depth]);
  if (code == 0) code = resolveLast(view, walk, path, openHow, resolved);
  resolved.remembered = resolved.remembered || walk.remembered;
  if (code != 0 && resolved.handle != HostDirectory::noHandle) {
    // "MSGTMP\": the file opened is not what was asked for.
    view.host->close(resolved.handle);
    resolved.handle = HostDirectory::noHandle;
  }
  return code;
}

// ---- Host paths as DOS paths --------------------------------------------------------------

namespace {

bool isDirectory(DosView& view, const std::string& path) {
  EntryInfo info;
  return view.host->look(path, info) == 0 && info.kind == EntryKind::directory;
}

// A host path taken apart into the canonical path of its directory, which must exist, and its
// last component; that is empty when the path names a directory itself ("/", "x/", "..").
bool splitHostPath(DosView& view, const std::string& hostPath, std::string& directory,
                   std::string& name) {
  std::string path = hostPath;
  const bool namesDirectory = path.empty() || path.back() == '/';
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string parent = slash == std::string::npos ? std::string(".")
                       : slash == 0               ? std::string("/")
                                                  : path.substr(0, slash);
  if (namesDirectory || name.empty() || name == "." || name == "..") {
    parent = path;
    name.clear();
  }
  if (view.host->canonical(parent, directory) != 0 || !isDirectory(view, directory)) return false;
  if (directory == "/") directory.clear();
  return true;
}

// A host path whose directory does not exist, taken apart into the canonical path of its
// deepest existing directory, the component after it (missing, or a file where a directory
// should be) and the names below that ("." and ".." left out: nothing below a missing
// directory exists for them to lead back from).
bool splitAtMissing(DosView& view, const std::string& hostPath, std::string& directory,
                    std::string& name, std::vector<std::string>& beyond) {
  const std::string path = hostPath.empty() || hostPath.front() == '/'
                               ? hostPath
                               : view.workingDirectory + "/" + hostPath;
  directory.clear();
  name.clear();
  for (std::string& component : hostComponents(path)) {
    if (!name.empty()) {
      if (component != "." && component != "..") beyond.push_back(std::move(component));
      continue;
    }
    std::string real;
    if (view.host->canonical(joinHost(directory, component), real) == 0 &&
        isDirectory(view, real)) {
      directory = real == "/" ? std::string() : real;
    } else {
      name = std::move(component);
    }
  }
  return !name.empty();
}

// The DOS name that a name has in a directory of its own: how a name below a missing
// directory is shown.
std::string loneDosName(const std::string& name) { return dosNamesOf({name}).front(); }

}  // namespace

bool dosPathOfHost(DosView& view, const std::string& hostPath, std::string& dosPath) {
  std::string real;
  if (view.host->canonical(hostPath, real) != 0) return false;
  if (real == "/") real.clear();
  const uint8_t drive = driveHolding(view, real);
  if (drive == 26) return false;
  dosPath = driveText(drive) + joinedDos(dosFormOnDrive(view, drive, real).dos);
  return true;
}

bool dosPathOfHostFile(DosView& view, const std::string& hostPath, std::string& dosPath) {
  std::string directory;
  std::string name;
  std::vector<std::string> beyond;
  if (!splitHostPath(view, hostPath, directory, name) &&
      !splitAtMissing(view, hostPath, directory, name, beyond))
    return false;
  const Placed placed = placeDirectory(view, directory);
  if (placed.drive == 26) return false;
  dosPath = driveText(placed.drive) + joinedDos(placed.form.dos);
  if (name.empty()) return true;
  std::string dos = dosNameOf(view, directory, name);
  if (!placed.form.dos.empty()) dosPath += '\\';
  dosPath += dos;
  for (const std::string& below : beyond) dosPath += '\\' + loneDosName(below);
  view.names.push_back({directory, std::move(dos), std::move(name)});
  return true;
}

}  // namespace platform::common
