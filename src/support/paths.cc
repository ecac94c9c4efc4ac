#include "support/paths.h"

#include "platform/environment.h"
#include "platform/file_services.h"
#include "support/io_failure.h"
#include "support/text.h"

namespace morbel {

namespace {

constexpr uint8_t backslash = '\\';
constexpr uint8_t colon = ':';
constexpr uint8_t maximumPath = 79;

bool isDot(const Str& component) { return component.length == 1 && component[0] == '.'; }
bool isDotDot(const Str& component) {
  return component.length == 2 && component[0] == '.' && component[1] == '.';
}

// Removes the last "\component" of an expanded path, leaving the drive and colon.
void dropLastComponent(Str& path) {
  while (path.length > 2 && path.last() != backslash) --path.length;
  if (path.length > 2) --path.length;
}

// Rewrites an expanded path ("X:" followed by backslash-separated components) one component at a
// time: letters upper-cased, "." dropped, ".." dropping the component before it.
Str resolveComponents(const Str& expanded) {
  Str result = upperCase(expanded.left(2));
  size_t i = 2;
  while (i < expanded.length) {
    ++i;  // the backslash that opens this component
    Str component;
    while (i < expanded.length && expanded[i] != backslash) component.append(expanded[i++]);
    if (isDot(component)) continue;
    if (isDotDot(component)) {
      dropLastComponent(result);
      continue;
    }
    result.append(backslash);
    result.append(upperCase(component));
  }
  if (result.length == 2) result.append(backslash);
  return result;
}

// True when the candidate names an existing file: its attributes can be read and it is neither
// a directory nor a volume label (read-only, hidden, system and archive files all count).
bool namesFile(const Str& candidate) {
  char name[256];
  candidate.copyTo(name);
  uint8_t attributes = 0;
  return platform::fileAttributes(name, attributes) == 0 &&
         (attributes & (platform::attributeDirectory | platform::attributeVolume)) == 0;
}

// The first entry of a ";"-separated list that, joined with fileName, names an existing file.
// An entry whose candidate would pass 255 characters is skipped.
Str searchEntries(const Str& fileName, const Str& list) {
  size_t next = 0;
  while (next < list.length) {
    Str entry;
    while (next < list.length && list[next] != ';') entry.append(list[next++]);
    ++next;  // past the ";"
    bool needsSeparator = entry.empty() || (entry.last() != backslash && entry.last() != colon);
    if (entry.length + (needsSeparator ? 1 : 0) + fileName.length > Str::capacity) continue;
    Str candidate = entry;
    if (needsSeparator) candidate.append(backslash);
    candidate.append(fileName);
    if (namesFile(candidate)) return candidate;
  }
  return Str();
}

}  // namespace

Str joinedPath(const PathParts& parts) { return parts.directory + parts.nameExt; }

Str environmentValue(const Str& name) {
  Str key = upperCase(name.left(31));
  key.append('=');
  const char* entry = platform::environmentBlock();
  while (*entry != 0) {
    size_t length = 0;
    while (entry[length] != 0) ++length;
    if (length >= key.length && Str::fromBytes(entry, key.length) == key) {
      return Str::fromBytes(entry + key.length, length - key.length);
    }
    entry += length + 1;
  }
  return Str();
}

// The current directory comes first whatever the list holds, so PATH is read only when the
// tag file is not there, and the host's data directories only when PATH has none either.
Str locateTagFile() {
  const Str name = "MORBEL.TAG";
  if (namesFile(name)) return name;
  const Str found = searchEntries(name, environmentValue("path"));
  return found.empty() ? searchEntries(name, Str(platform::dataDirectories())) : found;
}

Str expandPath(const Str& path) {
  uint8_t drive = 0;
  Str rest;
  if (path.length >= 2 && path[1] == colon) {
    drive = upperChar(path[0]);
    rest = path.from(2);
  } else {
    drive = static_cast<uint8_t>('A' + platform::currentDrive());
    rest = path;
  }
  Str expanded;
  expanded.append(drive);
  expanded.append(colon);
  if (rest.empty() || rest[0] != backslash) {
    expanded.append(backslash);
    char directory[65];
    uint8_t number = (drive >= 'A' && drive <= 'Z') ? static_cast<uint8_t>(drive - 'A' + 1) : 0xFF;
    if (number != 0xFF && platform::currentDirectory(number, directory) == 0 && directory[0] != 0) {
      expanded.append(Str(directory));
      expanded.append(backslash);
    }
  }
  expanded.append(rest);
  return resolveComponents(expanded);
}

void splitPath(const Str& path, Str& directory, Str& name, Str& extension) {
  size_t end = 0;  // characters in the directory part
  for (size_t i = 0; i < path.length; ++i) {
    if (path[i] == backslash || path[i] == colon) end = i + 1;
  }
  directory = path.left(end).left(67);
  Str file = path.from(end);
  size_t dot = file.find('.');
  if (dot == 0) {
    name = file.left(8);
    extension = Str();
  } else {
    name = file.left(dot - 1).left(8);
    extension = file.from(dot - 1).left(4);
  }
}

PathParts normalizePath(const Str& path) {
  Str expanded = expandPath(path).left(maximumPath);
  if ((expanded.empty() || expanded.last() != backslash) && directoryExists(expanded)) {
    expanded.append(backslash);
    expanded = expanded.left(maximumPath);
  }
  PathParts parts;
  Str name;
  Str extension;
  splitPath(expandPath(expanded), parts.directory, name, extension);
  parts.nameExt = (name.empty() && extension.empty()) ? Str("*.*") : name + extension;
  return parts;
}

Str fullPath(const Str& name) { return joinedPath(normalizePath(name)); }

bool fileExists(const Str& path, platform::Access access) {
  if (path.empty()) return false;  // standard input, not a file
  char name[maximumPath + 1];
  path.left(maximumPath).copyTo(name);
  bool present = false;
  noteIoError(platform::testFile(name, access, present));
  checkIo();
  return present;
}

bool directoryExists(const Str& directory) {
  Str device = directory;
  if (device.empty() || device.last() != backslash) device.append(backslash);
  device.append(Str("nul"));
  return fileExists(device, platform::Access::readWrite);
}

bool userMayWrite(const Str& path) {
  char name[maximumPath + 1];
  path.left(maximumPath).copyTo(name);
  return platform::userMayWrite(name);
}

bool hasTagFileName(const Str& path) { return path.find(Str("MORBEL.TAG")) != 0; }

bool sameFile(const Str& first, const Str& second) {
  char a[80];
  char b[80];
  first.left(maximumPath).copyTo(a);
  second.left(maximumPath).copyTo(b);
  return !first.empty() && !second.empty() && platform::sameFile(a, b);
}

bool streamIsFile(platform::FileHandle stream, const Str& path) {
  char name[80];
  path.left(maximumPath).copyTo(name);
  return !path.empty() && platform::standardStreamIsFile(stream, name);
}

}  // namespace morbel
