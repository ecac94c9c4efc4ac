// The DOS view of the host's files: drive letters mapped onto host directories, DOS names
// resolved onto host paths component by component, and host paths shown as DOS paths under the
// 8.3 names of platform/common/short_names.h. Shared by the Linux files of the host seam; never
// included above the seam.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <sys/stat.h>

#include <array>
#include <string>

namespace platform::linux_host {

// ---- Drives -------------------------------------------------------------------------------

// Host directories of the drives A to Z; an empty entry is a drive that does not exist.
using DriveRoots = std::array<std::string, 26>;

// The drives named by MORBEL_DRIVE_A to MORBEL_DRIVE_Z among the NAME=value strings of a
// null-terminated list (the first definition counts; an empty value names no drive). C: is the
// host root unless MORBEL_DRIVE_C names a directory.
DriveRoots driveRootsFrom(const char* const* variables);

// A DOS directory holds at most 63 characters after "X:\", as the current directory of a drive.
constexpr size_t maxDosDirectory = 63;

// (Re)initialises the view: the drives and the current drive and directory, found from the host
// working directory. When no drive holds the working directory, or its DOS form passes
// maxDosDirectory, it gets a drive of its own: the last free letter (Z: unless that is set),
// on the highest directory above it from which its DOS form fits. False with a message in
// problem when no drive letter is left for that; the view is then left without drives.
// A working directory that the host gave as it is (getcwd's, which holds no symbolic link, "."
// or "..") is taken as it is; any other is resolved first.
enum class WorkingDirectory : uint8_t { toResolve, canonical };
bool setUpDosView(const DriveRoots& roots, const std::string& workingDirectory,
                  std::string& problem, WorkingDirectory form = WorkingDirectory::toResolve);

uint8_t currentDriveIndex();                       // 0 for A
bool driveExists(uint8_t index);                   // 0 for A
const std::string& driveDirectory(uint8_t index);  // the current directory, DOS form
const std::string& hostWorkingDirectory();         // the working directory the view was set up from

// ---- Names --------------------------------------------------------------------------------

// What a DOS name stands for.
struct ResolvedName {
  enum class Kind : uint8_t {
    hostEntry,      // an existing host file or directory at hostPath
    missingEntry,   // the directory exists, the last component does not: hostPath is where a
                    // new file of that name goes
    nullDevice,     // NUL inside an existing directory
    consoleDevice,  // CON inside an existing directory
    otherDevice,    // another DOS device name, which this host does not have
  };
  Kind kind = Kind::hostEntry;
  std::string hostPath;
  bool invalidName = false;  // missingEntry whose name holds characters DOS names cannot hold
  // Part of the way was taken as an earlier look-up of the run found it: when the host now
  // says that the entry is gone, the name is to be resolved afresh.
  bool remembered = false;
  bool haveInfo = false;  // info holds the host's answer about a hostEntry, asked just now
  // info holds at least the device and inode of a hostEntry, as the look-up found them.
  bool haveIdentity = false;
  struct stat info {};
  // A look-up that opens (see resolveDosName): the descriptor of the hostEntry, open with the
  // flags asked, info and haveInfo from that descriptor; -1 when it was not opened. Then
  // openError is the host's answer to that open when the entry exists but did not open.
  int fd = -1;
  int openError = 0;
};

// Resolves a DOS path. Returns 0, or 3 when the drive or a directory on the way is missing,
// or another DOS code for a host failure on the way. Each entry is looked up once per run:
// what an earlier look-up found is taken again without asking the host, unless afresh, which
// asks the host about every entry on the way and remembers its answers instead.
//
// With openFlags (flags of open(2)), a last component that the host is asked about is opened
// with them instead of being looked up by name first, and is then looked at through its
// descriptor (resolved.fd), which the caller owns: what the look-up found is the very file
// that is open. The caller opens an entry found otherwise (remembered, or that did not open)
// by its hostPath.
constexpr int lookUpOnly = -1;
uint16_t resolveDosName(const char* name, ResolvedName& resolved, bool afresh = false,
                        int openFlags = lookUpOnly);

// The DOS path ("C:\USR\BIN") of an existing host path under the drives as they are. False
// when the path does not exist or lies on no drive.
bool dosPathOfHost(const std::string& hostPath, std::string& dosPath);

// The DOS path under which the program reaches a host file that the user named: an existing
// entry, or a new name in an existing directory, which is then created under that very name.
// The view remembers which host name the last component of the DOS path stands for, so that
// the DOS path reaches that entry even beside case variants of it. A path whose directory does
// not exist gets a DOS path that reaches nothing either: the first missing directory is bound
// in the same way. A directory that lies on no drive, or whose DOS form passes
// maxDosDirectory, gets a drive of its own. False when no drive letter is left.
bool dosPathOfHostFile(const std::string& hostPath, std::string& dosPath);

}  // namespace platform::linux_host
