// The DOS view of the host's files. See dos_view.h and docs/dos-view.md.
#include "platform/posix/dos_view.h"

#include "platform/breaks.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

namespace platform::posix {

// ---- Host calls ---------------------------------------------------------------------------

namespace {

// A call interrupted by a signal is made again, unless the interruption was Ctrl-Break: then
// the call fails with EINTR, so that a wait for a pipe or a device that never delivers cannot
// keep the run from its break stop.
bool retry(int error) { return error == EINTR && !platform::breakRequested(); }

}  // namespace

int hostStat(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0 ? 0 : errno;
}

int hostFileStat(int fd, struct stat& info) { return ::fstat(fd, &info) == 0 ? 0 : errno; }

int hostOpen(const std::string& path, int flags, int& fd) {
  for (;;) {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return 0;
    if (!retry(errno)) return errno;
  }
}

int hostClose(int fd) {
  // Linux releases the descriptor even when close reports EINTR, so it is never retried.
  return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int hostRead(int fd, void* buffer, size_t count, size_t& transferred) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, count);
    if (got >= 0) {
      transferred = static_cast<size_t>(got);
      return 0;
    }
    if (!retry(errno)) {
      transferred = 0;
      return errno;
    }
  }
}

int hostWrite(int fd, const void* buffer, size_t count, size_t& transferred) {
  for (;;) {
    const ssize_t put = ::write(fd, buffer, count);
    if (put >= 0) {
      transferred = static_cast<size_t>(put);
      return 0;
    }
    if (!retry(errno)) {
      transferred = 0;
      return errno;
    }
  }
}

int hostSeek(int fd, off_t offset, int whence, off_t& position) {
  position = ::lseek(fd, offset, whence);
  return position >= 0 ? 0 : errno;
}

int hostTruncate(int fd, off_t length) {
  for (;;) {
    if (::ftruncate(fd, length) == 0) return 0;
    if (!retry(errno)) return errno;
  }
}

int hostListDirectory(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  DIR* directory = ::opendir(path.c_str());
  if (directory == nullptr) return errno;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(directory);
    if (entry == nullptr) break;
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int error = errno;
  ::closedir(directory);
  std::sort(names.begin(), names.end());  // std::string orders by unsigned byte values
  return error;
}

int hostRealPath(const std::string& path, std::string& resolved) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return errno;
  resolved = buffer;
  return 0;
}

int hostWorkingDirectory(std::string& path) {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return errno;
  path = buffer;
  return 0;
}

// ---- Errors -------------------------------------------------------------------------------

// host errno                          DOS code
// ENOENT (the name itself missing)    2   file not found
// ENOENT (a directory on the way)     3   path not found
// ENOTDIR, ENAMETOOLONG, ELOOP        3   path not found
// EMFILE, ENFILE                      4   too many open files
// EACCES, EPERM, EISDIR, EEXIST,      5   access denied (EBUSY: the file is held elsewhere)
//   ETXTBSY, EBUSY
// EBADF                               6   invalid handle
// ENOMEM                              8   insufficient memory
// ENOSPC, EDQUOT, EFBIG               101 disk full
// EROFS                               150 write-protected disk
// ENXIO, ENODEV                       152 drive not ready
// EIO                                 162 general failure: the host does not say whether the
//                                         data, the seek or the unit failed, so no narrower
//                                         device error can be claimed
// any other errno                     the errno itself
uint16_t dosError(int error, bool onTheWay) {
  switch (error) {
    case 0: return 0;
    case ENOENT: return onTheWay ? 3 : 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
    case EBUSY: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    case EROFS: return 150;
    case ENXIO:
    case ENODEV: return 152;
    case EIO: return 162;
    default: return static_cast<uint16_t>(error);
  }
}

// ---- Names --------------------------------------------------------------------------------

namespace {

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

// Letters, digits and the punctuation that 8.3 names may hold.
bool isShortNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 0x80) return false;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// The characters of a host name as they go into a short alias: letters upper-cased, spaces and
// dots dropped, every other character that 8.3 names cannot hold replaced by '_' (a UTF-8
// sequence by a single '_').
std::string aliasChars(std::string_view part) {
  std::string result;
  for (char c : part) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '.' || (u >= 0x80 && u < 0xC0)) continue;
    result += isShortNameChar(c) ? upperAscii(c) : '_';
  }
  return result;
}

std::string aliasWithNumber(const std::string& stem, unsigned number,
                            const std::string& extension) {
  const std::string digits = std::to_string(number);
  // Eight characters in all: a longer number leaves less of the name.
  const size_t keep = digits.size() < 6 ? std::min<size_t>(6, 7 - digits.size()) : 1;
  std::string alias = stem.substr(0, keep) + "~" + digits;
  if (!extension.empty()) alias += "." + extension;
  return alias;
}

// Characters that no DOS name holds: a component with one of them names nothing.
bool isInvalidDosName(std::string_view component) {
  for (char c : component) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || std::string_view("\"*?<>|:").find(c) != std::string_view::npos) return true;
  }
  return false;
}

std::string joinHost(const std::string& directory, std::string_view name) {
  std::string path = directory;  // "" stands for the host root
  path += '/';
  path += name;
  return path;
}

std::string directoryPath(const std::string& directory) {
  return directory.empty() ? std::string("/") : directory;
}

}  // namespace

bool isShortName(std::string_view hostName) {
  const size_t dot = hostName.find('.');
  const std::string_view name = hostName.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : hostName.substr(dot + 1);
  if (name.empty() || name.size() > 8) return false;
  if (dot != std::string_view::npos && (extension.empty() || extension.size() > 3)) return false;
  return std::all_of(name.begin(), name.end(), isShortNameChar) &&
         std::all_of(extension.begin(), extension.end(), isShortNameChar);
}

// Aliases are numbered among the names whose first six alias characters and extension agree,
// in byte order of their host names; a number whose alias is already the DOS name of another
// entry is skipped.
std::vector<std::string> dosNamesOf(const std::vector<std::string>& sortedHostNames) {
  std::vector<std::string> dosNames(sortedHostNames.size());
  std::set<std::string> taken;
  for (size_t i = 0; i < sortedHostNames.size(); ++i) {
    if (isShortName(sortedHostNames[i])) {
      dosNames[i] = upperAscii(sortedHostNames[i]);
      taken.insert(dosNames[i]);
    }
  }
  std::map<std::string, unsigned> nextNumber;
  for (size_t i = 0; i < sortedHostNames.size(); ++i) {
    if (!dosNames[i].empty()) continue;
    std::string_view name = sortedHostNames[i];
    name.remove_prefix(std::min(name.find_first_not_of('.'), name.size()));
    const size_t dot = name.rfind('.');
    std::string stem = aliasChars(name.substr(0, dot));
    const std::string extension = dot == std::string_view::npos
                                      ? std::string()
                                      : aliasChars(name.substr(dot + 1)).substr(0, 3);
    if (stem.empty()) stem.assign(1, '_');
    stem.resize(std::min<size_t>(stem.size(), 6));
    unsigned& number = nextNumber.try_emplace(stem + "." + extension, 1).first->second;
    std::string alias = aliasWithNumber(stem, number, extension);
    while (taken.count(alias) != 0) alias = aliasWithNumber(stem, ++number, extension);
    ++number;
    taken.insert(alias);
    dosNames[i] = alias;
  }
  return dosNames;
}

std::string dosNameOf(const std::string& hostDirectory, const std::string& hostName) {
  if (isShortName(hostName)) return upperAscii(hostName);
  std::vector<std::string> names;
  if (hostListDirectory(directoryPath(hostDirectory), names) != 0 ||
      !std::binary_search(names.begin(), names.end(), hostName)) {
    // An unreadable directory: the alias is numbered as if it had no rival.
    return dosNamesOf({hostName}).front();
  }
  const size_t index =
      static_cast<size_t>(std::lower_bound(names.begin(), names.end(), hostName) - names.begin());
  return dosNamesOf(names)[index];
}

// ---- Drives -------------------------------------------------------------------------------

namespace {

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

// "/" is held as "", any other directory without its trailing slashes.
std::string canonicalRoot(const std::string& root) {
  std::string resolved;
  if (hostRealPath(root, resolved) != 0) resolved = root;
  while (!resolved.empty() && resolved.back() == '/') resolved.pop_back();
  return resolved;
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
  if (hostRealPath(workingDirectory, view.workingDirectory) != 0)
    view.workingDirectory = workingDirectory;

  const uint8_t drive = driveHolding(view.workingDirectory);
  if (drive == 26) {
    problem = "the working directory " + workingDirectory +
              " lies on no drive; set MORBEL_DRIVE_C (or the variable of another drive letter) "
              "to a directory that holds it";
    view = View();
    return false;
  }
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
  if (directory.size() > 63) {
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

// ---- Resolution ---------------------------------------------------------------------------

namespace {

// DOS device names other than NUL and CON. Linux has no such devices; a name of theirs is
// refused (5) rather than taken as an ordinary file, because DOS never lets a program create
// or open a disk file called PRN or COM1.
bool isOtherDeviceName(std::string_view base) {
  constexpr std::string_view names[] = {"AUX",  "PRN",  "LPT1", "LPT2", "LPT3",
                                        "COM1", "COM2", "COM3", "COM4", "CLOCK$"};
  return std::any_of(std::begin(names), std::end(names),
                     [&](std::string_view device) { return equalsIgnoringCase(base, device); });
}

// Finds a DOS name component among the entries of a host directory: by exact name, then
// without regard to letter case (the first in byte order), then by short alias. Returns 0 and
// the host name, ENOENT when nothing matches, or the errno that stopped the search (listing
// errors are reported as errors of the directory itself through onTheWay).
int findEntry(const std::string& directory, const std::string& component, std::string& hostName,
              bool& directoryFailed) {
  directoryFailed = false;
  if (isInvalidDosName(component)) return ENOENT;
  struct stat info;
  const int error = hostStat(joinHost(directory, component), info);
  if (error == 0) {
    hostName = component;
    return 0;
  }
  if (error != ENOENT) return error;
  std::vector<std::string> names;
  if (const int listError = hostListDirectory(directoryPath(directory), names); listError != 0) {
    directoryFailed = true;
    return listError;
  }
  for (const std::string& name : names) {
    if (equalsIgnoringCase(name, component)) {
      hostName = name;
      return 0;
    }
  }
  if (component.find('~') == std::string::npos) return ENOENT;  // every alias holds a '~'
  const std::vector<std::string> dosNames = dosNamesOf(names);
  for (size_t i = 0; i < names.size(); ++i) {
    if (!isShortName(names[i]) && equalsIgnoringCase(dosNames[i], component)) {
      hostName = names[i];
      return 0;
    }
  }
  return ENOENT;
}

}  // namespace

uint16_t resolveDosName(const char* name, ResolvedName& resolved) {
  resolved = ResolvedName();
  std::string_view rest(name);
  uint8_t drive = view.current;
  if (rest.size() >= 2 && rest[1] == ':') {
    const char letter = upperAscii(rest[0]);
    if (letter < 'A' || letter > 'Z') return 3;
    drive = static_cast<uint8_t>(letter - 'A');
    rest.remove_prefix(2);
  }
  if (!view.exists[drive]) return 3;

  // The DOS components, with "." and ".." applied; ".." never rises above the root.
  std::vector<std::string> components;
  if (rest.empty() || (rest.front() != '\\' && rest.front() != '/')) {
    const std::string& directory = view.directories[drive];
    for (size_t start = 0; start < directory.size();) {
      const size_t end = std::min(directory.find('\\', start), directory.size());
      components.emplace_back(directory.substr(start, end - start));
      start = end + 1;
    }
  }
  // Whether a separator follows the last name: then that name must be a directory ("FILE\",
  // "FILE\." and "FILE/" name no file), and it is never a device or a file to create.
  bool separatorAfterLast = true;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find_first_of("\\/"), rest.size());
    const bool separated = end < rest.size();
    std::string_view component = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (component.empty() || component == ".") {
      separatorAfterLast = true;
      continue;
    }
    if (component == "..") {
      if (!components.empty()) components.pop_back();
      separatorAfterLast = true;
      continue;
    }
    // "NAME." is NAME, as on DOS; a name of dots only stays as it is.
    if (component.find_first_not_of('.') != std::string_view::npos) {
      while (component.back() == '.') component.remove_suffix(1);
    }
    components.emplace_back(component);
    separatorAfterLast = separated;
  }
  const bool endsInName = !separatorAfterLast;

  std::string host = view.roots[drive];
  bool onBound = drive == view.current;
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    const bool last = i + 1 == components.size();
    if (last && endsInName) {
      const std::string_view base = std::string_view(component).substr(0, component.find('.'));
      const bool isNull = equalsIgnoringCase(base, "NUL");
      const bool isConsole = equalsIgnoringCase(base, "CON");
      // A device name with characters no DOS name can hold ("NUL.*", "CON.T:X") is no device.
      if ((isNull || isConsole || isOtherDeviceName(base)) && !isInvalidDosName(component)) {
        struct stat info;
        const int error = hostStat(directoryPath(host), info);
        if (error != 0) return dosError(error, true);
        if (!S_ISDIR(info.st_mode)) return 3;
        resolved.kind = isNull      ? ResolvedName::Kind::nullDevice
                        : isConsole ? ResolvedName::Kind::consoleDevice
                                    : ResolvedName::Kind::otherDevice;
        return 0;
      }
    }
    if (onBound && i < view.bound.size() && equalsIgnoringCase(component, view.bound[i].dos)) {
      host = joinHost(host, view.bound[i].host);
      continue;
    }
    onBound = false;
    std::string hostName;
    bool directoryFailed = false;
    const int error = findEntry(host, component, hostName, directoryFailed);
    if (error == ENOENT && !directoryFailed) {
      if (!last) return 3;
      resolved.kind = ResolvedName::Kind::missingEntry;
      resolved.hostPath = joinHost(host, component);
      resolved.invalidName = isInvalidDosName(component);
      return 0;
    }
    if (error != 0) return dosError(error, !last || directoryFailed);
    host = joinHost(host, hostName);
    if (!last) {
      struct stat info;
      const int statError = hostStat(host, info);
      if (statError != 0) return dosError(statError, true);
      if (!S_ISDIR(info.st_mode)) return 3;
    }
  }
  // "MSGTMP\" asks for a directory: a file of that name is not found on the way.
  if (separatorAfterLast && !components.empty()) {
    struct stat info;
    if (hostStat(host, info) == 0 && !S_ISDIR(info.st_mode)) return 3;
  }
  resolved.kind = ResolvedName::Kind::hostEntry;
  resolved.hostPath = directoryPath(host);
  return 0;
}

bool dosPathOfHost(const std::string& hostPath, bool allowMissingLast, std::string& dosPath) {
  std::string real;
  std::string missing;
  if (const int error = hostRealPath(hostPath, real); error != 0) {
    if (!allowMissingLast || error != ENOENT) return false;
    std::string path = hostPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string directory = slash == std::string::npos ? std::string(".")
                                  : slash == 0               ? std::string("/")
                                                             : path.substr(0, slash);
    if (base.empty() || base == "." || base == ".." || hostRealPath(directory, real) != 0)
      return false;
    struct stat info;
    if (hostStat(real, info) != 0 || !S_ISDIR(info.st_mode)) return false;
    missing = upperAscii(base);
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
