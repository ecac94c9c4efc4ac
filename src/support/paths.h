// Paths and existence tests: the tag file's search along PATH, the full upper-case form of every
// name the user types, and the tests whether a file or directory is there. Nothing here writes
// to the console; callers decide what a negative answer means.
#pragma once
#include "platform/file_services.h"
#include "support/str.h"

namespace morbel {

// A normalised path: directory (drive, colon, directories, ending in a backslash, at most 67
// characters) and nameExt (a name of at most 8 characters and an extension of at most 4 with its
// dot, or "*.*" when the path names no file).
struct PathParts {
  Str directory;
  Str nameExt;
};

// directory followed by nameExt: the form in which every path is held after normalisation.
Str joinedPath(const PathParts& parts);

// The value of an environment variable (name upper-cased, compared on 31 characters), empty
// when absent.
Str environmentValue(const Str& name);

// MORBEL.TAG in the current directory, else along PATH, else in the host's data directories
// (platform::dataDirectories); empty when not found. Along a ";"-separated list, the first entry
// joined with the name that names an existing file (not a directory or volume label) wins.
Str locateTagFile();

// The absolute, upper-case form of a path: drive, current directory, "." and ".." resolved,
// never above the drive's root.
Str expandPath(const Str& path);

// Directory (up to the last backslash or colon, at most 67 characters), name (up to the first
// dot, at most 8) and extension (from that dot, at most 4). Each part is cut on its own.
void splitPath(const Str& path, Str& directory, Str& name, Str& extension);

PathParts normalizePath(const Str& path);

// The full normalised path of a name the user gave: joinedPath of normalizePath.
Str fullPath(const Str& name);

// True when the file is there for the program to open with the access (platform::testFile):
// false for a missing file, a directory and the empty name; true for a device such as NUL.
// Whether a read-only file is there is the host's rule. Only the first 79 characters count.
bool fileExists(const Str& path, platform::Access access);

// True when the directory exists (its NUL device can be opened).
bool directoryExists(const Str& directory);

// True when this user may write the existing file (platform::userMayWrite).
bool userMayWrite(const Str& path);

// True when "MORBEL.TAG" occurs anywhere in the path, compared exactly.
bool hasTagFileName(const Str& path);

// True when both paths name the very same existing file, whatever names lead to it.
bool sameFile(const Str& first, const Str& second);
// True when the standard stream is the very file at path (the shell opened it on that file).
bool streamIsFile(platform::FileHandle stream, const Str& path);

}  // namespace morbel
