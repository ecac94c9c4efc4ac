// The DOS view of the host's files: drive letters mapped onto host directories, DOS names
// resolved to host paths component by component, host names shown as 8.3 names, and the one
// translation of host errors into DOS error codes. Shared by the Linux files of the host seam;
// never included above the seam.
//
// Every system call that the Linux side of the file services makes is wrapped once here. Each
// wrapper returns 0 or the errno of the failure and retries calls interrupted by a signal.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform::posix {

// ---- Host calls ---------------------------------------------------------------------------

int hostStat(const std::string& path, struct stat& info);  // follows symbolic links
int hostFileStat(int fd, struct stat& info);
// Opens with O_CLOEXEC and O_NOCTTY added; a created file gets mode 0666 less the umask.
int hostOpen(const std::string& path, int flags, int& fd);
int hostClose(int fd);
int hostRead(int fd, void* buffer, size_t count, size_t& transferred);
int hostWrite(int fd, const void* buffer, size_t count, size_t& transferred);
int hostSeek(int fd, off_t offset, int whence, off_t& position);
int hostTruncate(int fd, off_t length);
// The names in a directory except "." and "..", sorted in byte order.
int hostListDirectory(const std::string& path, std::vector<std::string>& names);
int hostRealPath(const std::string& path, std::string& resolved);
int hostWorkingDirectory(std::string& path);

// ---- Errors -------------------------------------------------------------------------------

// The DOS error code for a host errno. onTheWay tells that the failing name was a directory on
// the way to the name asked for, not the name itself (ENOENT is then 3, not 2).
uint16_t dosError(int error, bool onTheWay = false);

// ---- Names --------------------------------------------------------------------------------

// True when a host name is a valid 8.3 name: 1 to 8 characters, optionally a dot and 1 to 3
// characters, all letters (either case), digits or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~.
bool isShortName(std::string_view hostName);

// The DOS names of the entries of one directory, given all its host names sorted in byte
// order: a valid 8.3 name upper-cased, any other name its numbered short alias.
std::vector<std::string> dosNamesOf(const std::vector<std::string>& sortedHostNames);

// The DOS name of one entry of a host directory (lists the directory only for an alias).
std::string dosNameOf(const std::string& hostDirectory, const std::string& hostName);

// ---- Drives -------------------------------------------------------------------------------

// Host directories of the drives A to Z; an empty entry is a drive that does not exist.
using DriveRoots = std::array<std::string, 26>;

// The drives named by MORBEL_DRIVE_A to MORBEL_DRIVE_Z among the NAME=value strings of a
// null-terminated list; when none is set, C: is the host root.
DriveRoots driveRootsFrom(const char* const* variables);

// (Re)initialises the view: the drives and the current drive and directory, found from the host
// working directory. False with a message in problem when the working directory lies on no
// drive or too deep for a DOS current directory; the view is then left without drives.
bool setUpDosView(const DriveRoots& roots, const std::string& workingDirectory,
                  std::string& problem);

uint8_t currentDriveIndex();                       // 0 for A
bool driveExists(uint8_t index);                   // 0 for A
const std::string& driveDirectory(uint8_t index);  // the current directory, DOS form
const std::string& hostWorkingDirectory();         // the working directory the view was set up from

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
};

// Resolves a DOS path. Returns 0, or 3 when the drive or a directory on the way is missing,
// or another DOS code for a host failure on the way.
uint16_t resolveDosName(const char* name, ResolvedName& resolved);

// The DOS path ("C:\USR\BIN") of a host path under the view. With allowMissingLast the last
// component need not exist: it is then kept upper-cased after its directory's DOS path. False
// when the path (or its directory) does not exist or lies on no drive.
bool dosPathOfHost(const std::string& hostPath, bool allowMissingLast, std::string& dosPath);

// ---- Start-up pieces (environment_posix.cc) ---------------------------------------------

// Builds the environment block from a null-terminated list of NAME=value strings, with PATH
// translated under the current view.
void buildEnvironmentBlock(const char* const* variables);

// A host PATH value in DOS form: host lists ("/usr/bin:/bin") translated entry by entry, any
// other value unchanged.
std::string dosPathList(const std::string& value);

// Builds the command tail from the program's arguments (argv[1..argc-1]).
void buildCommandTail(int argc, const char* const* argv);

}  // namespace platform::posix
