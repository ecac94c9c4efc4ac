// The DOS view of the host's files. See dos_view.h and docs/dos-view.md.
#include "platform/posix/dos_view.h"

#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/common/short_names.h"
#include "platform/posix/dos_errors.h"
#include "platform/posix/system.h"

namespace platform::posix {

namespace {

// ---- Names and host paths -----------------------------------------------------------------

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperAscii(c);
  return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  }
  return true;
}

// Characters that no DOS name holds: a component with one of them names nothing.
bool isInvalidDosName(std::string_view component) {
  for (char c : component) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::string_view("\"*?<>|:").find(c) != std::string_view::npos) return true;
  }
  return false;
}

common::HostName asHostName(const std::string& name) { return {name.data(), name.size()}; }

// Host directories are held without a trailing slash: "" stands for the host root.
std::string joinHost(const std::string& directory, std::string_view name) {
  std::string path = directory;
  path += '/';
  path += name;
  return path;
}

std::string directoryPath(const std::string& directory) {
  return directory.empty() ? std::string("/") : directory;
}

std::vector<std::string> hostComponents(std::string_view path) {
  std::vector<std::string> components;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

// The DOS names of all the entries of a directory, given its host names in byte order.
std::vector<std::string> dosNamesOf(const std::vector<std::string>& sortedHostNames) {
  std::vector<common::HostName> names;
  names.reserve(sortedHostNames.size());
  for (const std::string& name : sortedHostNames) names.push_back(asHostName(name));
  std::vector<common::DosName> dosNames(names.size());
  std::vector<uint32_t> workspace(common::dosNamesWorkspace(names.size()));
  common::dosNamesOf(names.data(), names.size(), dosNames.data(), workspace.data());
  std::vector<std::string> result;
  result.reserve(dosNames.size());
  for (const common::DosName& name : dosNames) result.emplace_back(name.text);
  return result;
}

// The DOS name of one entry of a host directory. An alias depends on the entry's rivals, so
// only then is the directory listed; one that cannot be listed numbers it as if it had none.
std::string dosNameOf(const std::string& hostDirectory, const std::string& name) {
  if (common::isShortName(asHostName(name))) return upperAscii(name);
  std::vector<std::string> names;
  if (sys::listDirectory(directoryPath(hostDirectory), names) != 0 ||
      !std::binary_search(names.begin(), names.end(), name)) {
    return dosNamesOf({name}).front();
  }
  const auto at = std::lower_bound(names.begin(), names.end(), name);
  return dosNamesOf(names)[static_cast<size_t>(at - names.begin())];
}

// ---- Drives -------------------------------------------------------------------------------

// A directory of the current directory, with the host name it was found for.
struct BoundDirectory {
  std::string dos;
  std::string host;
};

struct View {
  DriveRoots roots;  // canonical host directories, "" for the host root
  std::array<bool, 26> exists = {};
  std::array<std::string, 26> directories;  // current directories, DOS form
  uint8_t current = 2;
  // The current directory of the current drive stays bound to the host directories it was
  // found for, so that names through it need no new look-up.
  std::vector<BoundDirectory> bound;
  std::string workingDirectory;
};

View view;

bool lies(const std::string& root, const std::string& path) {
  return root.empty() || (path.compare(0, root.size(), root) == 0 &&
                          (path.size() == root.size() || path[root.size()] == '/'));
}

// The drive whose directory holds a canonical host path most deeply; 26 when none does.
uint8_t driveHolding(const std::string& path) {
  uint8_t best = 26;
  for (uint8_t i = 0; i < 26; ++i) {
    if (view.exists[i] && lies(view.roots[i], path) &&
        (best == 26 || view.roots[i].size() > view.roots[best].size())) {
      best = i;
    }
  }
  return best;
}

// "/" is held as "", any other directory without its trailing slashes.
std::string canonicalRoot(const std::string& root) {
  std::string resolved;
  if (sys::realpath(root, resolved) != 0) resolved = root;
  while (!resolved.empty() && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

// The current directory of the current drive: the rest of the working directory below the
// drive's root, each directory under its DOS name.
void bindCurrentDirectory(uint8_t drive) {
  view.current = drive;
  std::string host = view.roots[drive];
  std::string& directory = view.directories[drive];
  for (const std::string& name :
       hostComponents(std::string_view(view.workingDirectory).substr(host.size()))) {
    const std::string dos = dosNameOf(host, name);
    if (!directory.empty()) directory += '\\';
    directory += dos;
    view.bound.push_back({dos, name});
    host = joinHost(host, name);
  }
}

}  // namespace

DriveRoots driveRootsFrom(const char* const* variables) {
  DriveRoots roots;
  std::array<bool, 26> seen = {};
  bool any = false;
  constexpr std::string_view prefix = "MORBEL_DRIVE_";
  for (const char* const* v = variables; v != nullptr && *v != nullptr; ++v) {
    const std::string_view text(*v);
    if (text.size() < prefix.size() + 2 || text.compare(0, prefix.size(), prefix) != 0) continue;
    const char letter = text[prefix.size()];
    if (letter < 'A' || letter > 'Z' || text[prefix.size() + 1] != '=') continue;
    const size_t index = static_cast<size_t>(letter - 'A');
    if (seen[index]) continue;  // the first definition counts, as for getenv
    seen[index] = true;
    roots[index] = std::string(text.substr(prefix.size() + 2));
    any = any || !roots[index].empty();
  }
  if (!any) roots[2].assign(1, '/');
  return roots;
}

bool setUpDosView(const DriveRoots& roots, const std::string& workingDirectory,
                  std::string& problem) {
  view = View();
  for (size_t i = 0; i < 26; ++i) {
    if (roots[i].empty()) continue;
    view.exists[i] = true;
    view.roots[i] = canonicalRoot(roots[i]);
  }
  if (sys::realpath(workingDirectory, view.workingDirectory) != 0)
    view.workingDirectory = workingDirectory;

  const uint8_t drive = driveHolding(view.workingDirectory);
  if (drive == 26) {
    problem = "the working directory " + workingDirectory +
              " lies on no drive; set MORBEL_DRIVE_C (or the variable of another drive letter) "
              "to a directory that holds it";
    view = View();
    return false;
  }
  bindCurrentDirectory(drive);
  if (const std::string& directory = view.directories[drive]; directory.size() > 63) {
    problem = "the working directory " + workingDirectory +
              " is too deep for a DOS current directory (" + static_cast<char>('A' + drive) +
              ":\\" + directory +
              " passes 63 characters); set a MORBEL_DRIVE_ variable to a directory nearer to it";
    view = View();
    return false;
  }
  return true;
}

uint8_t currentDriveIndex() { return view.current; }

bool driveExists(uint8_t index) { return index < 26 && view.exists[index]; }

const std::string& driveDirectory(uint8_t index) { return view.directories[index % 26]; }

const std::string& hostWorkingDirectory() { return view.workingDirectory; }

// ---- Resolution of DOS names --------------------------------------------------------------
//
// A DOS name is resolved in steps: the drive and its root; the DOS name components from that
// root, with the current directory, "." and ".." applied; each component found in its host
// directory by case resolution; the host's answers turned into DOS codes on the way.

namespace {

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
uint16_t takeDrive(std::string_view& rest, uint8_t& drive) {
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
void startInCurrentDirectory(uint8_t drive, std::vector<std::string>& components) {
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

uint16_t takeApart(const char* name, DosPath& path) {
  std::string_view rest(name);
  if (const uint16_t code = takeDrive(rest, path.drive); code != 0) return code;
  if (rest.empty() || (rest.front() != '\\' && rest.front() != '/')) {
    startInCurrentDirectory(path.drive, path.components);
  }
  addComponents(rest, path);
  return 0;
}

// Step 3: case resolution of one component in a host directory. DOS names know no letter case
// and the host's do, so a component names, in this order: the entry of exactly that name; else
// the first in byte order of the entries that differ from it in letter case only; else the
// entry whose short alias it is.

bool exactEntry(const std::string& directory, const std::string& component, int& error) {
  struct stat info;
  error = sys::stat(joinHost(directory, component), info);
  return error == 0;
}

bool caseVariantEntry(const std::vector<std::string>& names, const std::string& component,
                      std::string& hostName) {
  for (const std::string& name : names) {
    if (equalsIgnoringCase(name, component)) {
      hostName = name;
      return true;
    }
  }
  return false;
}

// Only an entry without a valid 8.3 name has an alias.
bool aliasEntry(const std::vector<std::string>& names, const std::string& component,
                std::string& hostName) {
  if (component.find('~') == std::string::npos) return false;  // every alias holds a '~'
  const std::vector<std::string> dosNames = dosNamesOf(names);
  for (size_t i = 0; i < names.size(); ++i) {
    if (!common::isShortName(asHostName(names[i])) && equalsIgnoringCase(dosNames[i], component)) {
      hostName = names[i];
      return true;
    }
  }
  return false;
}

// The host entry that a component names. Returns 0 with its host name, 2 (file not found) when
// the directory holds none, or the DOS code of the host failure that stopped the search; a
// directory that cannot be listed fails as a directory on the way.
uint16_t findEntry(const std::string& directory, const std::string& component,
                   std::string& hostName) {
  // DOS takes no such name for a file, so no host entry is reached through one, even where a
  // host name holds the same characters.
  if (isInvalidDosName(component)) return 2;
  int error = 0;
  if (exactEntry(directory, component, error)) {
    hostName = component;
    return 0;
  }
  if (error != ENOENT) return dosError(error);
  std::vector<std::string> names;
  if (const int listError = sys::listDirectory(directoryPath(directory), names); listError != 0)
    return dosError(listError, true);
  if (caseVariantEntry(names, component, hostName) || aliasEntry(names, component, hostName))
    return 0;
  return 2;
}

// Step 4: the walk through the host directories, one component after the other, each host
// answer turned into a DOS code where it is met.
struct Walk {
  std::string host;  // the host directory reached
  // Every component so far was a directory of the current directory, so the next may be too.
  bool onBound = false;
};

// The next component through the host directories the current directory was found for, when it
// names the next of them.
bool followBound(Walk& walk, size_t depth, const std::string& component) {
  if (walk.onBound && depth < view.bound.size() &&
      equalsIgnoringCase(component, view.bound[depth].dos)) {
    walk.host = joinHost(walk.host, view.bound[depth].host);
    return true;
  }
  walk.onBound = false;
  return false;
}

// A directory on the way to the last component. Whatever is missing there is a path not
// found (3), as is a file where a directory should be.
uint16_t enterDirectory(Walk& walk, size_t depth, const std::string& component) {
  if (followBound(walk, depth, component)) return 0;
  std::string hostName;
  if (const uint16_t code = findEntry(walk.host, component, hostName); code != 0)
    return code == 2 ? 3 : code;
  walk.host = joinHost(walk.host, hostName);
  struct stat info;
  if (const int error = sys::stat(walk.host, info); error != 0) return dosError(error, true);
  return S_ISDIR(info.st_mode) ? 0 : 3;
}

// DOS device names are found in every directory and with any extension ("NUL.TXT" is NUL),
// though not with characters no DOS name holds ("NUL.*"). Linux has none of the devices but
// NUL and CON; a name of the others is refused rather than taken as an ordinary file, because
// DOS never lets a program create or open a disk file called PRN or COM1.
bool isDeviceName(const std::string& component, ResolvedName::Kind& kind) {
  constexpr std::string_view others[] = {"AUX",  "PRN",  "LPT1", "LPT2", "LPT3",
                                         "COM1", "COM2", "COM3", "COM4", "CLOCK$"};
  if (isInvalidDosName(component)) return false;
  const std::string_view base = std::string_view(component).substr(0, component.find('.'));
  if (equalsIgnoringCase(base, "NUL")) {
    kind = ResolvedName::Kind::nullDevice;
  } else if (equalsIgnoringCase(base, "CON")) {
    kind = ResolvedName::Kind::consoleDevice;
  } else if (std::any_of(std::begin(others), std::end(others), [&](std::string_view device) {
               return equalsIgnoringCase(base, device);
             })) {
    kind = ResolvedName::Kind::otherDevice;
  } else {
    return false;
  }
  return true;
}

// A device inside a directory that does not exist is not found (3).
uint16_t resolveDevice(const Walk& walk, ResolvedName::Kind kind, ResolvedName& resolved) {
  struct stat info;
  if (const int error = sys::stat(directoryPath(walk.host), info); error != 0)
    return dosError(error, true);
  if (!S_ISDIR(info.st_mode)) return 3;
  resolved.kind = kind;
  return 0;
}

// The last component: a device, an existing entry, or the place of a new file.
uint16_t resolveLast(Walk& walk, const DosPath& path, ResolvedName& resolved) {
  const size_t depth = path.components.size() - 1;
  const std::string& component = path.components[depth];
  if (auto device = ResolvedName::Kind::hostEntry;
      path.endsInName && isDeviceName(component, device))
    return resolveDevice(walk, device, resolved);
  if (!followBound(walk, depth, component)) {
    std::string hostName;
    const uint16_t code = findEntry(walk.host, component, hostName);
    if (code == 2) {
      resolved.kind = ResolvedName::Kind::missingEntry;
      resolved.hostPath = joinHost(walk.host, component);
      resolved.invalidName = isInvalidDosName(component);
      return 0;
    }
    if (code != 0) return code;
    walk.host = joinHost(walk.host, hostName);
  }
  // "MSGTMP\" asks for a directory: a file of that name is not found on the way.
  if (struct stat info;
      !path.endsInName && sys::stat(walk.host, info) == 0 && !S_ISDIR(info.st_mode))
    return 3;
  resolved.kind = ResolvedName::Kind::hostEntry;
  resolved.hostPath = directoryPath(walk.host);
  return 0;
}

}  // namespace

uint16_t resolveDosName(const char* name, ResolvedName& resolved) {
  resolved = ResolvedName();
  DosPath path;
  if (const uint16_t code = takeApart(name, path); code != 0) return code;
  Walk walk{view.roots[path.drive], path.drive == view.current};
  if (path.components.empty()) {
    resolved.hostPath = directoryPath(walk.host);
    return 0;
  }
  for (size_t depth = 0; depth + 1 < path.components.size(); ++depth) {
    if (const uint16_t code = enterDirectory(walk, depth, path.components[depth]); code != 0)
      return code;
  }
  return resolveLast(walk, path, resolved);
}

// ---- Host paths as DOS paths --------------------------------------------------------------

namespace {

// For a host path whose last component does not exist: the canonical path of its directory,
// which must exist, and the last component upper-cased.
bool splitMissingLast(const std::string& hostPath, std::string& real, std::string& missing) {
  std::string path = hostPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string directory = slash == std::string::npos ? std::string(".")
                                : slash == 0               ? std::string("/")
                                                           : path.substr(0, slash);
  if (base.empty() || base == "." || base == ".." || sys::realpath(directory, real) != 0)
    return false;
  struct stat info;
  if (sys::stat(real, info) != 0 || !S_ISDIR(info.st_mode)) return false;
  missing = upperAscii(base);
  return true;
}

}  // namespace

bool dosPathOfHost(const std::string& hostPath, bool allowMissingLast, std::string& dosPath) {
  std::string real;
  std::string missing;
  if (const int error = sys::realpath(hostPath, real); error != 0) {
    if (!allowMissingLast || error != ENOENT || !splitMissingLast(hostPath, real, missing))
      return false;
  }
  if (real == "/") real.clear();
  const uint8_t drive = driveHolding(real);
  if (drive == 26) return false;
  std::string host = view.roots[drive];
  dosPath = std::string(1, static_cast<char>('A' + drive)) + ":\\";
  bool first = true;
  for (const std::string& name : hostComponents(std::string_view(real).substr(host.size()))) {
    if (!first) dosPath += '\\';
    dosPath += dosNameOf(host, name);
    host = joinHost(host, name);
    first = false;
  }
  if (!missing.empty()) {
    if (!first) dosPath += '\\';
    dosPath += missing;
  }
  return true;
}

}  // namespace platform::posix
