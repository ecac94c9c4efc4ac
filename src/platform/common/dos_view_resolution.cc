// DOS paths resolved onto host paths, and host paths shown as DOS paths. See
// dos_view_resolution.h and docs/dos-view.md.
//
// A DOS name is resolved in steps: the drive and its root; the DOS name components from that
// root, with the current directory, "." and ".." applied; each component found in its host
// directory by case resolution; the host's answers turned into DOS codes on the way.
#include "platform/common/dos_view_resolution.h"

#include <algorithm>
#include <string_view>

#include "platform/common/ascii_case.h"
#include "platform/common/dos_view_devices.h"
#include "platform/common/dos_view_drives.h"
#include "platform/common/dos_view_names.h"

namespace platform::common {

namespace {

// A code for the name itself as a code for a directory on the way: what is missing there is a
// path not found.
uint16_t onTheWay(uint16_t code) { return code == 2 ? 3 : code; }

// The components of a DOS path: a deeper one is a path not found.
constexpr size_t maxComponents = 256;

// A DOS name taken apart. The components refer to the name and to the view.
struct DosPath {
  uint8_t drive = 0;
  size_t count = 0;
  // No separator follows the last component, so it may name a file or a device. "FILE\",
  // "FILE\." and "FILE/" name a directory or nothing.
  bool endsInName = false;
  bool tooDeep = false;
  KeptText components[maxComponents];  // from the drive's root, written only as they fill

  void add(std::string_view component) {
    if (count == maxComponents) {
      tooDeep = true;
    } else {
      components[count++] = component;
    }
  }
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
void startInCurrentDirectory(const DosView& view, uint8_t drive, DosPath& path) {
  const std::string_view directory = view.directories[drive];
  for (size_t start = 0; start < directory.size();) {
    const size_t end = std::min(directory.find('\\', start), directory.size());
    path.add(std::string_view(directory.data() + start, end - start));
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
    const std::string_view component(rest.data(), end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (component.empty() || component == ".") {
      path.endsInName = false;
    } else if (component == "..") {
      if (path.count > 0) --path.count;
      path.endsInName = false;
    } else {
      path.add(withoutTrailingDots(component));
      path.endsInName = !separated;
    }
  }
}

uint16_t takeApart(const DosView& view, const char* name, DosPath& path) {
  std::string_view rest(name);
  if (const uint16_t code = takeDrive(view, rest, path.drive); code != 0) return code;
  if (rest.empty() || (rest.front() != '\\' && rest.front() != '/')) {
    startInCurrentDirectory(view, path.drive, path);
  }
  addComponents(rest, path);
  return path.tooDeep ? 3 : 0;
}

// Step 3: case resolution of one component in a host directory. DOS names know no letter case
// and the host's do, so a component names, in this order: the host name that start-up bound it
// to, for a file that the user named; the entry of exactly that name; else the first in byte
// order of the entries that differ from it in letter case only (for an 8.3 name, the entry
// whose DOS name it is); else the entry whose short alias it is, a case variant's included.

// What a component reached in a directory: its host name, whether it is a directory, and the
// host's answer about it when that was asked in this look-up. The host name refers to the
// view or to the name looked up.
struct Found {
  std::string_view host;
  bool isDirectory = false;
  bool remembered = false;  // taken from an earlier look-up of the run: of info, only the
                            // volume and entry are filled in, as they were then
  EntryInfo info;
  intptr_t handle = HostDirectory::noHandle;  // opened by the look-up (see statFound)
  int openError = 0;  // the look-up's open failed so (the host's answer), the entry being there
};

const Remembered* rememberedEntry(const DosView& view, std::string_view directory,
                                  std::string_view component) {
  for (size_t i = 0; i < view.rememberedCount; ++i) {
    const Remembered& entry = view.remembered[i];
    if (entry.component == component && entry.directory == directory) return &entry;
  }
  return nullptr;
}

// A directory's text is kept once for all that is remembered in it.
bool keepDirectory(DosView& view, std::string_view directory, KeptText& kept) {
  for (size_t i = view.rememberedCount; i > 0; --i) {
    if (view.remembered[i - 1].directory == directory) {
      kept = view.remembered[i - 1].directory;
      return true;
    }
  }
  if (view.workingDirectory == directory) {
    kept = view.workingDirectory;
    return true;
  }
  return view.text.keep(directory, kept);
}

// What cannot be remembered for want of room is looked up again when next named.
void remember(DosView& view, std::string_view directory, std::string_view component,
              const Found& found) {
  Remembered* entry = const_cast<Remembered*>(rememberedEntry(view, directory, component));
  if (entry == nullptr) {
    if (view.rememberedCount == DosView::maxRemembered) return;
    Remembered added;
    if (!keepDirectory(view, directory, added.directory) ||
        !view.text.keep(component, added.component))
      return;
    added.host = std::string_view();
    entry = &view.remembered[view.rememberedCount++];
    *entry = added;
  }
  if (entry->host != found.host && !view.text.keep(found.host, entry->host)) {
    *entry = view.remembered[--view.rememberedCount];
    return;
  }
  entry->isDirectory = found.isDirectory;
  entry->volume = found.info.volume;
  entry->entry = found.info.entry;
}

void forget(DosView& view, std::string_view directory, std::string_view component) {
  size_t kept = 0;
  for (size_t i = 0; i < view.rememberedCount; ++i) {
    const Remembered& entry = view.remembered[i];
    if (entry.component == component && entry.directory == directory) continue;
    view.remembered[kept++] = entry;
  }
  view.rememberedCount = kept;
}

// The host path of a name in a directory; false when it does not fit.
bool joinHost(std::string_view directory, std::string_view name, HostPath& path) {
  path = directory;
  appendHost(path, name);
  return !path.cut();
}

// The host's answer about the entry found: 0, 2 when it is not there. With openHow the entry
// is opened (HostDirectory::lookByOpening) instead of looked up by name. The entry's path is
// made on the directory's for the moment of the call (3 when it would not fit), and the
// directory's path is as it was after.
uint16_t statFound(DosView& view, HostPath& directory, Found& found, int openHow) {
  const size_t length = directory.size();
  if (found.host.size() + 1 > HostPath::capacity() - length) return 3;
  appendHost(directory, found.host);
  const uint16_t code =
      openHow == lookUpOnly
          ? view.host->look(directory.c_str(), found.info)
          : view.host->lookByOpening(directory.c_str(), openHow, found.info, found.handle, found.openError);
  directory.truncate(length);
  if (code != 0) return code;
  found.isDirectory = found.info.kind == EntryKind::directory;
  return 0;
}

// The host entry that a component names. Returns 0 with what it found, 2 (file not found)
// when the directory holds none (with the bound host name, when there is one), or the DOS code
// of the host failure that stopped the search; a directory that cannot be listed fails as a
// directory on the way. With openHow the entry found is opened (see statFound), unless it
// was remembered.
uint16_t findEntry(DosView& view, HostPath& directoryPath, std::string_view component,
                   bool afresh, Found& found, int openHow = lookUpOnly) {
  const std::string_view directory = directoryPath.view();  // as it is between the calls
  if (const Remembered* entry = afresh ? nullptr : rememberedEntry(view, directory, component)) {
    found.host = entry->host;
    found.isDirectory = entry->isDirectory;
    found.info.volume = entry->volume;
    found.info.entry = entry->entry;
    found.remembered = true;
    return 0;
  }
  uint16_t code = 2;
  if (std::string_view bound; boundName(view, directory, component, bound)) {
    found.host = bound;
    code = statFound(view, directoryPath, found, openHow);
  } else if (holdsNonDosCharacter(component)) {
    // DOS takes no such name for a file, so no host entry is reached through one, even where
    // a host name holds the same characters.
    return 2;
  } else {
    found.host = component;
    code = statFound(view, directoryPath, found, openHow);
    if (code == 2) {
      found.host = std::string_view();
      DirectoryTable* table = tableOf(view, directory);
      if (table == nullptr) return 8;
      if (table->listCode != 0) return onTheWay(table->listCode);
      code = caseVariantEntry(*table, component, found.host)
                 ? 0
                 : aliasEntry(view, *table, component, found.host);
      if (code == 0) code = statFound(view, directoryPath, found, openHow);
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
// The path walked is made in the resolved name's own host path, which then holds the entry's
// path as it is reached, with no copy of it on the stack.
struct Walk {
  HostPath& host;  // the host directory reached
  // Every component so far was a directory of the current directory, so the next may be too.
  bool onBound = false;
  bool afresh = false;        // nothing remembered is taken
  bool remembered = false;    // something remembered was taken
  bool isDirectory = false;   // host is known to be a directory
};

// The next component through the host directories the current directory was found for, when it
// names the next of them.
bool followBound(const DosView& view, Walk& walk, size_t depth, std::string_view component) {
  if (walk.onBound && depth < view.boundCount &&
      equalsIgnoringCase(component, view.bound[depth].dos.text)) {
    appendHost(walk.host, view.bound[depth].host);
    walk.isDirectory = false;
    return true;
  }
  walk.onBound = false;
  return false;
}

// A directory on the way to the last component. Whatever is missing there is a path not
// found (3), as is a file where a directory should be.
uint16_t enterDirectory(DosView& view, Walk& walk, size_t depth, std::string_view component) {
  if (followBound(view, walk, depth, component)) return walk.host.cut() ? 3 : 0;
  Found found;
  if (const uint16_t code = findEntry(view, walk.host, component, walk.afresh, found); code != 0)
    return onTheWay(code);
  walk.remembered = walk.remembered || found.remembered;
  appendHost(walk.host, found.host);
  walk.isDirectory = found.isDirectory;
  return found.isDirectory && !walk.host.cut() ? 0 : 3;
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
  const size_t depth = path.count - 1;
  const std::string_view component = path.components[depth];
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
    if (walk.host.cut()) return 3;
    if (view.host->look(walk.host.c_str(), resolved.info) == 0) {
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
      appendHost(walk.host, found.host.empty() ? component : found.host);
      if (walk.host.cut()) return 3;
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
    if (walk.host.cut()) return 3;  // the handle is closed by the caller below
  }
  // "MSGTMP\" asks for a directory: a file of that name is not found on the way.
  if (!path.endsInName && (resolved.haveInfo || resolved.remembered) && !walk.isDirectory)
    return 3;
  resolved.kind = ResolvedName::Kind::hostEntry;
  resolved.isDirectory = walk.isDirectory;
  if (walk.host.empty()) walk.host = "/";
  return 0;
}

}  // namespace

uint16_t resolveDosName(DosView& view, const char* name, ResolvedName& resolved, bool afresh,
                        int openHow) {
  resolved = ResolvedName();
  DosPath path;
  if (const uint16_t code = takeApart(view, name, path); code != 0) return code;
  Walk walk{resolved.hostPath};
  walk.host = view.roots[path.drive];
  walk.onBound = path.drive == view.current;
  walk.afresh = afresh;
  if (path.count == 0) {
    if (walk.host.empty()) walk.host = "/";
    return 0;
  }
  uint16_t code = 0;
  for (size_t depth = 0; code == 0 && depth + 1 < path.count; ++depth)
    code = enterDirectory(view, walk, depth, path.components[depth]);
  if (code == 0) code = resolveLast(view, walk, path, openHow, resolved);
  resolved.remembered = resolved.remembered || walk.remembered;
  // Only a host entry or the place of a new one has a host path.
  if (code != 0 || (resolved.kind != ResolvedName::Kind::hostEntry &&
                    resolved.kind != ResolvedName::Kind::missingEntry))
    resolved.hostPath.clear();
  if (code != 0 && resolved.handle != HostDirectory::noHandle) {
    // "MSGTMP\": the file opened is not what was asked for.
    view.host->close(resolved.handle);
    resolved.handle = HostDirectory::noHandle;
  }
  return code;
}

// ---- Host paths as DOS paths --------------------------------------------------------------

namespace {

bool isDirectory(DosView& view, const HostPath& path) {
  EntryInfo info;
  return view.host->look(path.c_str(), info) == 0 && info.kind == EntryKind::directory;
}

// The canonical form of a host path, "" for the root; false when the host cannot resolve it or
// it does not fit.
bool canonicalOf(DosView& view, std::string_view path, HostPath& resolved) {
  const HostPath given(path);
  return !given.cut() && view.host->canonical(given.c_str(), resolved) == 0 && !resolved.cut();
}

// A host path taken apart into the canonical path of its directory, which must exist, and its
// last component; that is empty when the path names a directory itself ("/", "x/", "..").
bool splitHostPath(DosView& view, std::string_view hostPath, HostPath& directory,
                   std::string_view& name) {
  std::string_view path = hostPath;
  const bool namesDirectory = path.empty() || path.back() == '/';
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const size_t slash = path.rfind('/');
  name = slash == std::string_view::npos ? path
                                         : std::string_view(path.data() + slash + 1, path.size() - slash - 1);
  std::string_view parent = slash == std::string_view::npos ? std::string_view(".")
                            : slash == 0                    ? std::string_view("/")
                                                            : std::string_view(path.data(), slash);
  if (namesDirectory || name.empty() || name == "." || name == "..") {
    parent = path;
    name = std::string_view();
  }
  if (!canonicalOf(view, parent, directory) || !isDirectory(view, directory)) return false;
  if (directory.view() == "/") directory.clear();
  return true;
}

// A host path whose directory does not exist, taken apart into the canonical path of its
// deepest existing directory, the component after it (missing, or a file where a directory
// should be) and the rest of the path below that. The path is made absolute in absolute, to
// which name and beyond refer.
bool splitAtMissing(DosView& view, std::string_view hostPath, HostPath& absolute,
                    HostPath& directory, std::string_view& name, std::string_view& beyond) {
  if (hostPath.empty() || hostPath.front() == '/') {
    absolute = hostPath;
  } else {
    absolute = view.workingDirectory;
    absolute.append('/');
    absolute.append(hostPath);
  }
  if (absolute.cut()) return false;
  directory.clear();
  name = std::string_view();
  std::string_view rest = absolute.view();
  for (std::string_view component; nextHostComponent(rest, component);) {
    HostPath real;
    HostPath candidate;
    if (joinHost(directory, component, candidate) && canonicalOf(view, candidate, real) &&
        isDirectory(view, real)) {
      directory = real.view() == "/" ? std::string_view() : real.view();
    } else {
      name = component;
      beyond = rest;
      break;
    }
  }
  return !name.empty();
}

}  // namespace

bool dosPathOfHost(DosView& view, std::string_view hostPath, DosPathText& dosPath) {
  HostPath real;
  if (!canonicalOf(view, hostPath, real)) return false;
  if (real.view() == "/") real.clear();
  const uint8_t drive = driveHolding(view, real);
  if (drive == 26) return false;
  DosForm form;
  if (!dosFormOnDrive(view, drive, real, form)) return false;
  dosPath.clear();
  appendDriveText(dosPath, drive);
  appendJoinedDos(dosPath, form);
  return !dosPath.cut();
}

// The names below a missing directory ("." and ".." left out: nothing below a missing
// directory exists for them to lead back from) are each shown as in a directory of its own.
bool dosPathOfHostFile(DosView& view, std::string_view hostPath, DosPathText& dosPath) {
  HostPath directory;
  HostPath absolute;
  std::string_view name;
  std::string_view beyond;
  if (!splitHostPath(view, hostPath, directory, name) &&
      !splitAtMissing(view, hostPath, absolute, directory, name, beyond))
    return false;
  Placed placed;
  placeDirectory(view, directory, placed);
  if (placed.drive == 26) return false;
  dosPath.clear();
  appendDriveText(dosPath, placed.drive);
  appendJoinedDos(dosPath, placed.form);
  if (name.empty()) return !dosPath.cut();
  DosName dos;
  if (!dosNameOf(view, directory, name, dos)) return false;
  if (placed.form.count > 0) dosPath += '\\';
  dosPath += dos.text;
  for (std::string_view below; nextHostComponent(beyond, below);) {
    if (below == "." || below == "..") continue;
    dosPath += '\\';
    dosPath += loneDosName(below).text;
  }
  if (dosPath.cut() || view.nameCount == DosView::maxNames) return false;
  BoundName& bound = view.names[view.nameCount];
  bound.dos = dos;
  if (!view.text.keep(directory, bound.directory) || !view.text.keep(name, bound.host)) return false;
  ++view.nameCount;
  return true;
}

}  // namespace platform::common
