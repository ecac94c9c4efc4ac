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

#include <string_view>

#include "platform/buffer_sizes.h"
#include "platform/common/bounded_text.h"

namespace platform::common {

// A host path as the view and its hosts keep it.
using HostPath = BoundedText<hostPathSize>;
// The host's own 8.3 name of an entry.
using OwnName = BoundedText<12>;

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

// What receives a directory's entries as the host lists them: a function and what it works on.
// No virtual call, so that a host built with run-time type information calls it as plainly as
// one built without.
class Listing {
 public:
  using Add = bool (*)(void* context, std::string_view name, std::string_view ownName);
  Listing(Add function, void* context) : add_(function), context_(context) {}
  // One entry, with the host's own 8.3 name of it ("" for none, see HostDirectory::list).
  // False when it has no room for it: the listing then stops and fails.
  bool add(std::string_view name, std::string_view ownName) { return add_(context_, name, ownName); }

 private:
  Add add_;
  void* context_;
};

// Paths are given zero-terminated; a path or name that the host gives back and that does not
// fit where it goes is refused as a path not found (3), never shortened.
class HostDirectory {
 public:
  // Hands each entry of a directory but "." and ".." to the listing, in any order. A host that
  // keeps 8.3 names of its own (Windows, on a volume that makes them) gives each entry's with
  // it, "" for an entry that has none; a host without such names gives none. The view shows an
  // entry under the host's own name where it has one, and numbers aliases for the others
  // around those names. 8 when the listing had no room for an entry.
  virtual uint16_t list(const char* directory, Listing& listing) = 0;
  // The host's own 8.3 name of one entry; false when it has none (a host without such names).
  virtual bool ownName(const char* /*path*/, OwnName& /*name*/) { return false; }
  // True for a host that keeps such names: the view asks ownName only of one that does.
  virtual bool keepsOwnNames() { return false; }
  // What the entry at the path is.
  virtual uint16_t look(const char* path, EntryInfo& info) = 0;
  // The path with every symbolic link, "." and ".." resolved; "/" for the root.
  virtual uint16_t canonical(const char* path, HostPath& resolved) = 0;
  // The working directory, canonical.
  virtual uint16_t workingDirectory(HostPath& path) = 0;

  // A host handle, which the host file services own: what a look-up by opening opened.
  static constexpr intptr_t noHandle = -1;
  // Looks at the entry by opening it, how being the host's own way to open (its flags): 0 with
  // info from the open entry and handle set, or, when the entry is there but did not open,
  // 0 with info looked up by name, handle noHandle and openError the host's own answer to the
  // open (for its file services); 2 when the entry is missing.
  virtual uint16_t lookByOpening(const char* path, int how, EntryInfo& info, intptr_t& handle,
                                 int& openError) = 0;
  // Closes a handle that lookByOpening opened.
  virtual void close(intptr_t handle) = 0;

  // Memory for the view's directory tables, of a size the host chooses (size), its pages taken
  // as they are first touched; nullptr when the host has none to give. The view maps it when its
  // own first room for them is full and gives it back when it ends. Some hundred megabytes hold the
  // tables of directories of 100,000 entries and more.
  virtual char* mapTableRoom(size_t& size) = 0;
  virtual void unmapTableRoom(char* room, size_t size) = 0;

 protected:
  ~HostDirectory() = default;
};

}  // namespace platform::common
