// DOS paths resolved onto host paths, component by component from a drive's directory, and
// host paths shown as DOS paths. Part of the DOS view (dos_view.h).
#pragma once
#include <stdint.h>

#include <string_view>

#include "platform/common/dos_view.h"

namespace platform::common {

// What a DOS name stands for.
struct ResolvedName {
  enum class Kind : uint8_t {
    hostEntry,      // an existing host file or directory at hostPath
    missingEntry,   // the directory exists, the last component does not: hostPath is where a
                    // new file of that name goes
    nullDevice,     // NUL inside an existing directory
    consoleDevice,  // CON inside an existing directory
    otherDevice,    // another DOS device name, which these hosts do not have
  };
  Kind kind = Kind::hostEntry;
  HostPath hostPath;
  bool invalidName = false;  // missingEntry whose name holds characters DOS names cannot hold
  // Part of the way was taken as an earlier look-up of the run found it: when the host now
  // says that the entry is gone, the name is to be resolved afresh.
  bool remembered = false;
  bool haveInfo = false;  // info holds the host's answer about a hostEntry, asked just now
  // info holds at least the volume and entry of a hostEntry, as the look-up found them.
  bool haveIdentity = false;
  // A hostEntry that is a directory, as the look-up found it; with haveIdentity and without
  // haveInfo, as an earlier look-up of the run found it.
  bool isDirectory = false;
  EntryInfo info;
  // A look-up that opens (see resolveDosName): the host handle of the hostEntry, open the way
  // asked, info and haveInfo from that handle; noHandle when it was not opened. Then openError
  // is the host's own answer to that open when the entry exists but did not open.
  intptr_t handle = HostDirectory::noHandle;
  int openError = 0;
};

// What a question about a file (is it there, its attributes) gets from a name that is no host
// entry: 2 for a missing entry, 5 for a device these hosts do not have, 0 for NUL and CON. True
// when the name is such a one and code holds the answer; false for a host entry.
inline bool answeredWithoutEntry(const ResolvedName& resolved, uint16_t& code) {
  switch (resolved.kind) {
    case ResolvedName::Kind::missingEntry: code = 2; return true;
    case ResolvedName::Kind::otherDevice: code = 5; return true;
    case ResolvedName::Kind::nullDevice:
    case ResolvedName::Kind::consoleDevice: code = 0; return true;
    case ResolvedName::Kind::hostEntry: break;
  }
  return false;
}

// Resolves a DOS path. Returns 0, or 3 when the drive or a directory on the way is missing,
// or another DOS code for a host failure on the way (3 too for a host path that would not fit,
// 8 when a directory's table has no room). Each entry is looked up once per run:
// what an earlier look-up found is taken again without asking the host, unless afresh, which
// asks the host about every entry on the way and remembers its answers instead.
//
// With openHow (the host's way to open, HostDirectory::lookByOpening), a last component that
// the host is asked about is opened so instead of being looked up by name first, and is then
// looked at through its handle (resolved.handle), which the caller owns: what the look-up
// found is the very file that is open. The caller opens an entry found otherwise
// (remembered, or that did not open) by its hostPath.
constexpr int lookUpOnly = -1;
uint16_t resolveDosName(DosView& view, const char* name, ResolvedName& resolved,
                        bool afresh = false, int openHow = lookUpOnly);

// The DOS path ("C:\USR\BIN") of an existing host path under the drives as they are. False
// when the path does not exist, lies on no drive, or its DOS path does not fit.
bool dosPathOfHost(DosView& view, std::string_view hostPath, DosPathText& dosPath);

// The DOS path under which the program reaches a host file that the user named: an existing
// entry, or a new name in an existing directory, which is then created under that very name.
// The view remembers which host name the last component of the DOS path stands for, so that
// the DOS path reaches that entry even beside case variants of it. A path whose directory does
// not exist gets a DOS path that reaches nothing either: the first missing directory is bound
// in the same way. A directory that lies on no drive, or whose DOS form passes
// maxDosDirectory, gets a drive of its own. False when no drive letter is left, or the names,
// the DOS path or the bound name do not fit the view.
bool dosPathOfHostFile(DosView& view, std::string_view hostPath, DosPathText& dosPath);

}  // namespace platform::common
