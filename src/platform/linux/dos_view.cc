// The DOS view of the host's files. See dos_view.h and docs/dos-view.md.
#include "platform/linux/dos_view.h"

#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/common/ascii_case.h"
#include "platform/common/short_names.h"
#include "platform/linux/dos_errors.h"
#include "platform/linux/system.h"

namespace platform::linux_host {

namespace {

// ---- Names and host paths -----------------------------------------------------------------

using common::equalsIgnoringCase;
using common::upperAscii;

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

// What the view found in one host directory: its entries' host names in byte order and the
// DOS name of each (see tableOf), worked out when first asked for (dosNamesIn).
struct DirectoryTable {
  std::string directory;  // canonical, "" for the host root
  int listError = 0;      // the host's answer to a listing that failed; the table then holds
                          // only what the run added
  std::vector<std::string> host;
  std::vector<std::string> dos;  // empty until named
  bool named = false;
};

// Each entry is looked up once per run: what a component reached is remembered, and the next
// look-up of the same component in the same directory takes it without asking the host. The
// file services ask again (afresh) when the host then says the entry is gone.
struct Remembered {
  std::string directory;
  std::string component;
  std::string host;
  bool isDirectory;
  dev_t device;
  ino_t inode;
};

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
  bool currentBound = false;  // bound holds the current directory
  std::string workingDirectory;
  // The host names that the DOS names of files named at start-up stand for, each in its
  // canonical host directory.
  struct BoundName {
    std::string directory;
    std::string dos;
    std::string host;
  };
  std::vector<BoundName> names;
  std::list<DirectoryTable> tables;  // each directory listed in this run (stable places)
  std::vector<Remembered> remembered;  // what each look-up found (see findEntry)
};

View view;

// Makes the view anew where it lies: a View is large, and a temporary one would take as much
// again of the stack.
void resetView() {
  std::destroy_at(&view);
  std::construct_at(&view);
}

// ---- What the view found in a directory ---------------------------------------------------
//
// Aliases are numbered among the entries of a directory, so an entry that another program adds
// beside them (a mail client's temporary directory in /tmp) can shift them: MORBEL~5 would then
// stand for a different directory than the one the run showed under that name. A DOS name must
// mean the same host entry for the whole run, so each directory is listed once, when its DOS
// names are first needed, and its table is kept until the run ends. What the run names or
// creates there later joins the table under a DOS name that no entry of it has; the entries
// listed keep theirs.

DirectoryTable* findTable(const std::string& directory) {
  for (DirectoryTable& table : view.tables) {
    if (table.directory == directory) return &table;
  }
  return nullptr;
}

// The table of a canonical host directory, listed now when it was not yet. A name that the run
// is about to create there (newName, when given) is listed with the entries, so that it gets
// the DOS name it will keep in later runs too. A directory that cannot be listed gets a table
// that holds only what the run adds; listError keeps the host's answer.
DirectoryTable& tableOf(const std::string& directory, const std::string* newName = nullptr) {
  if (DirectoryTable* table = findTable(directory)) return *table;
  DirectoryTable& table = view.tables.emplace_back();
  table.directory = directory;
  table.listError = sys::listDirectory(directoryPath(directory), table.host);
  if (table.listError != 0) table.host.clear();
  if (newName != nullptr) {
    auto at = std::lower_bound(table.host.begin(), table.host.end(), *newName);
    if (at == table.host.end() || *at != *newName) table.host.insert(at, *newName);
  }
  return table;
}

// The DOS names of a table's entries, in the order of its host names.
const std::vector<std::string>& dosNamesIn(DirectoryTable& table) {
  if (!table.named) {
    table.dos = dosNamesOf(table.host);
    table.named = true;
  }
  return table.dos;
}

// An entry whose DOS name is its 8.3 name upper-cased: one that no case variant before it in
// byte order holds already (see common::dosNamesOf). Telling it needs no other DOS name.
bool keepsItsShortName(const DirectoryTable& table, size_t index) {
  const std::string& name = table.host[index];
  if (!common::isShortName(asHostName(name))) return false;
  for (size_t i = 0; i < index; ++i) {
    if (equalsIgnoringCase(table.host[i], name)) return false;
  }
  return true;
}

// Adds a host name to a table under a DOS name that none of its entries has: its own 8.3 name
// when that is free, else the first free alias of its kind. The DOS names of the table stand
// in for their entries, so that every one of them counts as taken.
size_t addToTable(DirectoryTable& table, const std::string& name) {
  std::vector<std::string> names = dosNamesIn(table);
  std::sort(names.begin(), names.end());
  const auto at = std::upper_bound(names.begin(), names.end(), name);
  const size_t index = static_cast<size_t>(at - names.begin());
  names.insert(at, name);
  std::string dos = dosNamesOf(names)[index];
  const auto place = std::lower_bound(table.host.begin(), table.host.end(), name);
  const size_t entry = static_cast<size_t>(place - table.host.begin());
  table.host.insert(place, name);
  table.dos.insert(table.dos.begin() + static_cast<std::ptrdiff_t>(entry), std::move(dos));
  return entry;
}

// The index of a host name in a table; the table's size when it holds none.
size_t entryIndex(const DirectoryTable& table, const std::string& name) {
  const auto at = std::lower_bound(table.host.begin(), table.host.end(), name);
  return at != table.host.end() && *at == name ? static_cast<size_t>(at - table.host.begin())
                                               : table.host.size();
}

// The DOS name of one entry of a host directory, or of a new name there: the name it will
// have once created. An upper-case 8.3 name comes first of its case variants in byte order and
// so keeps its name: the directory need not be listed for it, unless it has been already.
std::string dosNameOf(const std::string& hostDirectory, const std::string& name) {
  DirectoryTable* table = findTable(hostDirectory);
  if (table == nullptr) {
    if (common::isShortName(asHostName(name)) && upperAscii(name) == name) return name;
    table = &tableOf(hostDirectory, &name);
  }
  size_t index = entryIndex(*table, name);
  if (index == table->host.size()) {
    index = addToTable(*table, name);
  } else if (!table->named && keepsItsShortName(*table, index)) {
    return upperAscii(name);
  }
  return dosNamesIn(*table)[index];
}


// The host names of a canonical path below a drive's directory, and their DOS names.
struct DosForm {
  std::vector<std::string> host;
  std::vector<std::string> dos;
};

DosForm dosFormBelow(const std::string& root, const std::string& path) {
  DosForm form;
  std::string host = root;
  for (std::string& name : hostComponents(std::string_view(path).substr(root.size()))) {
    form.dos.push_back(dosNameOf(host, name));
    host = joinHost(host, name);
    form.host.push_back(std::move(name));
  }
  return form;
}

// The DOS names from the index from on, joined by backslashes.
std::string joinedDos(const std::vector<std::string>& dos, size_t from = 0) {
  std::string joined;
  for (size_t i = from; i < dos.size(); ++i) {
    if (i > from) joined += '\\';
    joined += dos[i];
  }
  return joined;
}

size_t joinedLength(const std::vector<std::string>& dos, size_t from) {
  size_t length = 0;
  for (size_t i = from; i < dos.size(); ++i) length += dos[i].size() + (i > from ? 1 : 0);
  return length;
}

// ---- Drives -------------------------------------------------------------------------------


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

// "/" is held as "", any other directory without its trailing slashes. A root along the way
// to the working directory as the host gave it (getcwd's path, which holds no symbolic link,
// "." or "..") is canonical as it is written: the host need not resolve it.
std::string canonicalRoot(const std::string& root, const std::string* canonicalWorkingDirectory) {
  std::string resolved = root;
  while (!resolved.empty() && resolved.back() == '/') resolved.pop_back();
  if (canonicalWorkingDirectory != nullptr && (resolved.empty() || resolved.front() == '/') &&
      lies(resolved, *canonicalWorkingDirectory))
    return resolved;
  if (sys::realpath(root, resolved) != 0) resolved = root;
  while (!resolved.empty() && resolved.back() == '/') resolved.pop_back();
  return resolved;
}

// The DOS form of a canonical path on a drive. Below the working directory on the current
// drive, the directories of the current directory are taken as they were found, which spares
// listing them again.
DosForm dosFormOnDrive(uint8_t drive, const std::string& path) {
  if (!view.currentBound || drive != view.current || !lies(view.workingDirectory, path))
    return dosFormBelow(view.roots[drive], path);
  DosForm form = dosFormBelow(view.workingDirectory, path);
  for (size_t i = view.bound.size(); i > 0; --i) {
    form.host.insert(form.host.begin(), view.bound[i - 1].host);
    form.dos.insert(form.dos.begin(), view.bound[i - 1].dos);
  }
  return form;
}

// The last letter without a drive, 26 when every letter has one.
uint8_t lastFreeLetter() {
  for (uint8_t i = 26; i > 0; --i) {
    if (!view.exists[i - 1]) return static_cast<uint8_t>(i - 1);
  }
  return 26;
}

// A canonical host directory on a drive, with its DOS form below the drive's directory.
struct Placed {
  uint8_t drive = 26;  // 26: none
  DosForm form;
};

// The drive of a canonical host directory: the drive that holds it most deeply, when its DOS
// form there fits a DOS directory. Otherwise, so that it can still be named, it gets a drive of
// its own: the last free letter, on the highest directory between that drive's directory (or
// the host root, when no drive holds it) and itself below which its DOS form fits. That keeps
// as much as can be of what lies above it reachable by "..".
Placed placeDirectory(const std::string& directory) {
  Placed placed;
  placed.drive = driveHolding(directory);
  std::string root = placed.drive == 26 ? std::string() : view.roots[placed.drive];
  placed.form =
      placed.drive == 26 ? dosFormBelow(root, directory) : dosFormOnDrive(placed.drive, directory);
  if (placed.drive != 26 && joinedLength(placed.form.dos, 0) <= maxDosDirectory) return placed;
  placed.drive = lastFreeLetter();
  if (placed.drive == 26) return placed;
  size_t from = 0;
  while (joinedLength(placed.form.dos, from) > maxDosDirectory) {
    root = joinHost(root, placed.form.host[from]);
    ++from;
  }
  placed.form.host.erase(placed.form.host.begin(),
                         placed.form.host.begin() + static_cast<std::ptrdiff_t>(from));
  placed.form.dos.erase(placed.form.dos.begin(),
                        placed.form.dos.begin() + static_cast<std::ptrdiff_t>(from));
  view.exists[placed.drive] = true;
  view.roots[placed.drive] = root;
  return placed;
}

// The current directory of the current drive: the rest of the working directory below the
// drive's root, each directory under its DOS name.
void bindCurrentDirectory(const Placed& placed) {
  view.current = placed.drive;
  view.directories[placed.drive] = joinedDos(placed.form.dos);
  for (size_t i = 0; i < placed.form.dos.size(); ++i)
    view.bound.push_back({placed.form.dos[i], placed.form.host[i]});
  view.currentBound = true;
}

std::string driveText(uint8_t drive) {
  return std::string(1, static_cast<char>('A' + drive)) + ":\\";
}

}  // namespace

DriveRoots driveRootsFrom(const char* const* variables) {
  DriveRoots roots;
  std::array<bool, 26> seen = {};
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
  }
  if (roots[2].empty()) roots[2].assign(1, '/');
  return roots;
}

bool setUpDosView(const DriveRoots& roots, const std::string& workingDirectory,
                  std::string& problem, WorkingDirectory form) {
  resetView();
  if (form == WorkingDirectory::canonical ||
      sys::realpath(workingDirectory, view.workingDirectory) != 0)
    view.workingDirectory = workingDirectory;
  const std::string* canonicalWorkingDirectory =
      form == WorkingDirectory::canonical ? &view.workingDirectory : nullptr;
  for (size_t i = 0; i < 26; ++i) {
    if (roots[i].empty()) continue;
    view.exists[i] = true;
    view.roots[i] = canonicalRoot(roots[i], canonicalWorkingDirectory);
  }

  const Placed placed = placeDirectory(view.workingDirectory);
  if (placed.drive == 26) {
    problem = "the working directory " + workingDirectory +
              " has no drive: every drive letter is set by a MORBEL_DRIVE_ variable, and none "
              "holds it within the 63 characters of a DOS current directory";
    resetView();
    return false;
  }
  bindCurrentDirectory(placed);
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
// and the host's do, so a component names, in this order: the host name that start-up bound it
// to, for a file that the user named; the entry of exactly that name; else the first in byte
// order of the entries that differ from it in letter case only (for an 8.3 name, the entry
// whose DOS name it is); else the entry whose short alias it is, a case variant's included.

const std::string* boundName(const std::string& directory, const std::string& component) {
  for (const View::BoundName& name : view.names) {
    if (name.directory == directory && equalsIgnoringCase(name.dos, component)) return &name.host;
  }
  return nullptr;
}

// Case variants and aliases are looked up in the directory's table, so that they reach the
// entries they reached when the run first used the directory.
bool caseVariantEntry(const DirectoryTable& table, const std::string& component,
                      std::string& hostName) {
  for (const std::string& name : table.host) {
    if (equalsIgnoringCase(name, component)) {
      hostName = name;
      return true;
    }
  }
  return false;
}

bool aliasEntry(DirectoryTable& table, const std::string& component, std::string& hostName) {
  if (component.find('~') == std::string::npos) return false;  // every alias holds a '~'
  const std::vector<std::string>& dos = dosNamesIn(table);
  for (size_t i = 0; i < table.host.size(); ++i) {
    if (equalsIgnoringCase(dos[i], component)) {
      hostName = table.host[i];
      return true;
    }
  }
  return false;
}

// What a component reached in a directory: its host name, whether it is a directory, and the
// host's answer about it when that was asked in this look-up.
struct Found {
  std::string host;
  bool isDirectory = false;
  bool remembered = false;  // taken from an earlier look-up of the run: of info, only the
                            // device and inode are filled in, as they were then
  struct stat info {};
  int fd = -1;         // opened by the look-up (see statFound)
  int openError = 0;   // the look-up's open failed so, the entry being there
};

const Remembered* remembered(const std::string& directory, const std::string& component) {
  for (const Remembered& entry : view.remembered) {
    if (entry.component == component && entry.directory == directory) return &entry;
  }
  return nullptr;
}

void remember(const std::string& directory, const std::string& component, const Found& found) {
  for (Remembered& entry : view.remembered) {
    if (entry.component == component && entry.directory == directory) {
      entry.host = found.host;
      entry.isDirectory = found.isDirectory;
      entry.device = found.info.st_dev;
      entry.inode = found.info.st_ino;
      return;
    }
  }
  view.remembered.push_back({directory, component, found.host, found.isDirectory,
                             found.info.st_dev, found.info.st_ino});
}

void forget(const std::string& directory, const std::string& component) {
  view.remembered.erase(std::remove_if(view.remembered.begin(), view.remembered.end(),
                                       [&](const Remembered& entry) {
                                         return entry.component == component &&
                                                entry.directory == directory;
                                       }),
                        view.remembered.end());
}

// Opens the entry found and looks at it through its descriptor. An open that fails other than
// for a missing entry is answered by a look-up by name, its failure kept in openError for the
// caller's own open.
int openFound(const std::string& path, int flags, Found& found) {
  found.openError = 0;
  int fd = -1;
  int error = sys::open(path, flags, fd);
  if (error == 0) {
    error = sys::fstat(fd, found.info);
    if (error == 0) {
      found.fd = fd;
      return 0;
    }
    sys::close(fd);
  }
  if (error == ENOENT) return error;
  found.openError = error;
  return sys::stat(path, found.info);
}

// The host's answer about the entry found: 0, 2 when it is not there. With openFlags the entry
// is opened (openFound) instead of looked up by name.
uint16_t statFound(const std::string& directory, Found& found, int openFlags) {
  const std::string path = joinHost(directory, found.host);
  const int error = openFlags == lookUpOnly ? sys::stat(path, found.info)
                                            : openFound(path, openFlags, found);
  if (error != 0) return error == ENOENT ? 2 : dosError(error);
  found.isDirectory = S_ISDIR(found.info.st_mode);
  return 0;
}

// The host entry that a component names. Returns 0 with what it found, 2 (file not found)
// when the directory holds none (with the bound host name, when there is one), or the DOS code
// of the host failure that stopped the search; a directory that cannot be listed fails as a
// directory on the way. With openFlags the entry found is opened (see statFound), unless it
// was remembered.
uint16_t findEntry(const std::string& directory, const std::string& component, bool afresh,
                   Found& found, int openFlags = lookUpOnly) {
  if (const Remembered* entry = afresh ? nullptr : remembered(directory, component)) {
    found.host = entry->host;
    found.isDirectory = entry->isDirectory;
    found.info.st_dev = entry->device;
    found.info.st_ino = entry->inode;
    found.remembered = true;
    return 0;
  }
  uint16_t code = 2;
  if (const std::string* bound = boundName(directory, component)) {
    found.host = *bound;
    code = statFound(directory, found, openFlags);
  } else if (isInvalidDosName(component)) {
    // DOS takes no such name for a file, so no host entry is reached through one, even where
    // a host name holds the same characters.
    return 2;
  } else {
    found.host = component;
    code = statFound(directory, found, openFlags);
    if (code == 2) {
      found.host.clear();
      DirectoryTable& table = tableOf(directory);
      if (table.listError != 0) return dosError(table.listError, true);
      if (caseVariantEntry(table, component, found.host) ||
          aliasEntry(table, component, found.host))
        code = statFound(directory, found, openFlags);
    }
  }
  if (code == 0) {
    remember(directory, component, found);
  } else {
    forget(directory, component);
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
bool followBound(Walk& walk, size_t depth, const std::string& component) {
  if (walk.onBound && depth < view.bound.size() &&
      equalsIgnoringCase(component, view.bound[depth].dos)) {
    walk.host = joinHost(walk.host, view.bound[depth].host);
    walk.isDirectory = false;
    return true;
  }
  walk.onBound = false;
  return false;
}

// A directory on the way to the last component. Whatever is missing there is a path not
// found (3), as is a file where a directory should be.
uint16_t enterDirectory(Walk& walk, size_t depth, const std::string& component) {
  if (followBound(walk, depth, component)) return 0;
  Found found;
  if (const uint16_t code = findEntry(walk.host, component, walk.afresh, found); code != 0)
    return code == 2 ? 3 : code;
  walk.remembered = walk.remembered || found.remembered;
  walk.host = joinHost(walk.host, found.host);
  walk.isDirectory = found.isDirectory;
  return found.isDirectory ? 0 : 3;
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
  if (!walk.isDirectory) {
    struct stat info;
    if (const int error = sys::stat(directoryPath(walk.host), info); error != 0)
      return dosError(error, true);
    if (!S_ISDIR(info.st_mode)) return 3;
  }
  resolved.kind = kind;
  return 0;
}

// The last component: a device, an existing entry, or the place of a new file.
uint16_t resolveLast(Walk& walk, const DosPath& path, int openFlags, ResolvedName& resolved) {
  const size_t depth = path.components.size() - 1;
  const std::string& component = path.components[depth];
  if (auto device = ResolvedName::Kind::hostEntry;
      path.endsInName && isDeviceName(component, device))
    return resolveDevice(walk, device, resolved);
  if (followBound(walk, depth, component)) {
    if (sys::stat(walk.host, resolved.info) == 0) {
      resolved.haveInfo = resolved.haveIdentity = true;
      walk.isDirectory = S_ISDIR(resolved.info.st_mode);
    }
  } else {
    Found found;
    const uint16_t code = findEntry(walk.host, component, walk.afresh, found, openFlags);
    if (code == 2) {
      resolved.kind = ResolvedName::Kind::missingEntry;
      resolved.hostPath = joinHost(walk.host, found.host.empty() ? component : found.host);
      resolved.invalidName = isInvalidDosName(component);
      return 0;
    }
    if (code != 0) return code;
    walk.host = joinHost(walk.host, found.host);
    walk.isDirectory = found.isDirectory;
    resolved.remembered = found.remembered;
    resolved.haveInfo = !found.remembered;
    resolved.info = found.info;
    resolved.haveIdentity = true;
    resolved.fd = found.fd;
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

uint16_t resolveDosName(const char* name, ResolvedName& resolved, bool afresh, int openFlags) {
  resolved = ResolvedName();
  DosPath path;
  if (const uint16_t code = takeApart(name, path); code != 0) return code;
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
    code = enterDirectory(walk, depth, path.components[depth]);
  if (code == 0) code = resolveLast(walk, path, openFlags, resolved);
  resolved.remembered = resolved.remembered || walk.remembered;
  if (code != 0 && resolved.fd >= 0) {  // "MSGTMP\": the file opened is not what was asked for
    sys::close(resolved.fd);
    resolved.fd = -1;
  }
  return code;
}

// ---- Host paths as DOS paths --------------------------------------------------------------

namespace {

// A host path taken apart into the canonical path of its directory, which must exist, and its
// last component; that is empty when the path names a directory itself ("/", "x/", "..").
bool splitHostPath(const std::string& hostPath, std::string& directory, std::string& name) {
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
  struct stat info;
  if (sys::realpath(parent, directory) != 0 || sys::stat(directory, info) != 0 ||
      !S_ISDIR(info.st_mode))
    return false;
  if (directory == "/") directory.clear();
  return true;
}

// A host path whose directory does not exist, taken apart into the canonical path of its
// deepest existing directory, the component after it (missing, or a file where a directory
// should be) and the names below that ("." and ".." left out: nothing below a missing
// directory exists for them to lead back from).
bool splitAtMissing(const std::string& hostPath, std::string& directory, std::string& name,
                    std::vector<std::string>& beyond) {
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
    struct stat info;
    if (sys::realpath(joinHost(directory, component), real) == 0 && sys::stat(real, info) == 0 &&
        S_ISDIR(info.st_mode)) {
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

bool dosPathOfHost(const std::string& hostPath, std::string& dosPath) {
  std::string real;
  if (sys::realpath(hostPath, real) != 0) return false;
  if (real == "/") real.clear();
  const uint8_t drive = driveHolding(real);
  if (drive == 26) return false;
  dosPath = driveText(drive) + joinedDos(dosFormOnDrive(drive, real).dos);
  return true;
}

bool dosPathOfHostFile(const std::string& hostPath, std::string& dosPath) {
  std::string directory;
  std::string name;
  std::vector<std::string> beyond;
  if (!splitHostPath(hostPath, directory, name) &&
      !splitAtMissing(hostPath, directory, name, beyond))
    return false;
  const Placed placed = placeDirectory(directory);
  if (placed.drive == 26) return false;
  dosPath = driveText(placed.drive) + joinedDos(placed.form.dos);
  if (name.empty()) return true;
  std::string dos = dosNameOf(directory, name);
  if (!placed.form.dos.empty()) dosPath += '\\';
  dosPath += dos;
  for (const std::string& below : beyond) dosPath += '\\' + loneDosName(below);
  view.names.push_back({directory, std::move(dos), std::move(name)});
  return true;
}

}  // namespace platform::linux_host
