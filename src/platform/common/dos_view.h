// The DOS view of a host's files: drive letters on host directories (dos_view_drives.h), DOS
// names and aliases of host entries (dos_view_names.h), DOS paths resolved onto host paths and
// host paths shown as DOS paths (dos_view_resolution.h), and the DOS device names
// (dos_view_devices.h). What a run's view holds is one DosView, which the host keeps and hands
// to every call; the host's file tree is reached through its HostDirectory. See docs/dos-view.md.
//
// For the hosts whose files are not a DOS machine's (Linux, the in-memory host, Windows where a
// volume has no 8.3 names); MORBEL.COM does not include it.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <array>
#include <list>
#include <string>
#include <vector>

#include "platform/common/host_directory.h"

namespace platform::common {

// Host directories of the drives A to Z; an empty entry is a drive that does not exist.
using DriveRoots = std::array<std::string, 26>;

// What the view found in one host directory: its entries' host names in byte order and the
// DOS name of each, worked out when first asked for.
struct DirectoryTable {
  std::string directory;   // canonical, "" for the host root
  uint16_t listCode = 0;   // the host's answer to a listing that failed; the table then holds
                           // only what the run added
  std::vector<std::string> host;
  // The host's own 8.3 name of each entry ("" for one without), where the host keeps such
  // names (HostDirectory::listWithOwnNames); else empty.
  std::vector<std::string> own;
  std::vector<std::string> dos;  // empty until named
  bool named = false;
};

// What a component reached in a directory, kept for the next look-up of the run.
struct Remembered {
  std::string directory;
  std::string component;
  std::string host;
  bool isDirectory = false;
  uint64_t volume = 0;
  uint64_t entry = 0;
};

// A directory of the current directory, with the host name it was found for.
struct BoundDirectory {
  std::string dos;
  std::string host;
};

// The host name that the DOS name of a file named on the command line stands for, in its
// canonical host directory.
struct BoundName {
  std::string directory;
  std::string dos;
  std::string host;
};

struct DosView {
  HostDirectory* host = nullptr;
  // The drives: canonical host directories ("" for the host root), which letters exist, the
  // current directory of each in DOS form, and the current drive.
  DriveRoots roots;
  std::array<bool, 26> exists = {};
  std::array<std::string, 26> directories;
  uint8_t current = 2;
  // The current directory of the current drive stays bound to the host directories it was
  // found for, so that names through it need no new look-up.
  std::vector<BoundDirectory> bound;
  bool currentBound = false;  // bound holds the current directory
  std::string workingDirectory;
  std::vector<BoundName> names;
  std::list<DirectoryTable> tables;    // each directory listed in this run (stable places)
  std::vector<Remembered> remembered;  // what each look-up found
};

}  // namespace platform::common
