// The in-memory host's file tree, the host directory of the DOS view over it
// (platform/common/host_directory.h), and the one DOS view of the tree that the file services
// of this host work through. Never included above the seam and not meant for tests
// (fake_host.h is theirs).
//
// The tree is a host's: every entry is held under its absolute host path, names of any length
// and letter case, "/" separating them. Drive X: is the directory "/X", which exists while the
// drive does; the host root holds nothing else. What a run sees of it is the DOS view's, as
// the Linux program sees its files: 8.3 names, aliases for the others, case variants.
#pragma once
#include <stdint.h>

#include <map>
#include <string>

#include "platform/common/dos_view.h"
#include "platform/file_services.h"

namespace platform::fake {

struct TreeEntry {
  bool directory = false;
  std::string bytes;
  uint8_t attributes = attributeArchive;
  bool refused = false;  // opening and creating over it fail with 5
  uint64_t serial = 0;   // which entry it is, for the view (EntryInfo::entry)
};

// Every entry, the drives' directories included, by host path; the host root is not held.
std::map<std::string, TreeEntry>& fileTree();

// Adds an entry at the path, whose directory must be there; it gets a serial number of its own.
TreeEntry& addTreeEntry(const std::string& path, TreeEntry entry);

// The host directory of a drive, "/C" for C: (0 for A).
std::string driveDirectoryPath(uint8_t drive);

// The working directory, a host path in the tree; the view finds the current drive and
// directory from it.
void setWorkingDirectory(const std::string& path);

// The tree or the drives changed from outside the program's run (a test set the machine up):
// the view is set up anew before it is next used, as for the next run. Changes made during a
// run (another program's, whenLocked) leave the run's view as it is, as on Linux.
void treeChangedOutsideRun();

// The view of the run, set up over the tree when it was out of date: a drive for each drive
// directory in the tree.
common::DosView& dosView();

}  // namespace platform::fake
