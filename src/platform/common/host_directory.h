// The host's file tree as the DOS view of it (dos_view.h) needs it: list a directory, tell what
// an entry is, resolve a path, and the working directory. Each host that shows its files as a
// DOS machine's implements it with its own calls (linux/host_directory_linux.h) or over a tree
// in memory (fake/host_directory_fake.h).
//
// Host paths are absolute, their components separated by "/"; a directory is held without a
// trailing slash, and "" stands for the host's root. Every operation returns 0 or a DOS code, as
// the name itself would fail: 2 when the entry is missing, 3 when a directory on the way is
// missing or no directory, 5 when the host refuses, and so on.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace platform::common {

enum class EntryKind : uint8_t {
  file,             // a regular file
  directory,
  characterDevice,  // a terminal, /dev/null, /dev/zero
  stream,           // a pipe, a socket: read and written, never positioned
  other,            // anything else the host has (a block device)
};

// What the host says of one entry, symbolic links followed.
struct EntryInfo {
  EntryKind kind = EntryKind::file;
  bool ownerMayWrite = false;  // the owner may write it: not read-only in the DOS view
  uint64_t size = 0;           // of a file
  // Which host file it is: two names with the same volume and entry reach the very same file.
  uint64_t volume = 0;
  uint64_t entry = 0;
  uint64_t deviceNumber = 0;  // which character device
};

class HostDirectory {
 public:
  // The names of a directory's entries but "." and "..", sorted in byte order.
  virtual uint16_t list(const std::string& directory, std::vector<std::string>& names) = 0;
  // A host that keeps 8.3 names of its own (Windows, on a volume that makes them) gives the
  // view each entry's: the listing with ownNames holding one per name, in the same order, "" for
  // an entry that has none; and the name of one entry, false when it has none. The view shows
  // an entry under the host's own name where it has one, and numbers aliases for the others
  // around those names. A host without such names gives none (the default).
  virtual uint16_t listWithOwnNames(const std::string& directory, std::vector<std::string>& names,
                                    std::vector<std::string>& ownNames) {
    ownNames.clear();
    return list(directory, names);
  }
  virtual bool ownName(const std::string& /*path*/, std::string& /*name*/) { return false; }
  // What the entry at the path is.
  virtual uint16_t look(const std::string& path, EntryInfo& info) = 0;
  // The path with every symbolic link, "." and ".." resolved; "/" for the root.
  virtual uint16_t canonical(const std::string& path, std::string& resolved) = 0;
  // The working directory, canonical.
  virtual uint16_t workingDirectory(std::string& path) = 0;

  // A host handle, which the host file services own: what a look-up by opening opened.
  static constexpr intptr_t noHandle = -1;
  // Looks at the entry by opening it, how being the host's own way to open (its flags): 0 with
  // info from the open entry and handle set, or, when the entry is there but did not open,
  // 0 with info looked up by name, handle noHandle and openError the host's own answer to the
  // open (for its file services); 2 when the entry is missing.
  virtual uint16_t lookByOpening(const std::string& path, int how, EntryInfo& info,
                                 intptr_t& handle, int& openError) = 0;
  // Closes a handle that lookByOpening opened.
  virtual void close(intptr_t handle) = 0;

 protected:
  ~HostDirectory() = default;
};

}  // namespace platform::common
