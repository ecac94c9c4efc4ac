// The DOS view of a host's files: drive letters on host directories (dos_view_drives.h), DOS
// names and aliases of host entries (dos_view_names.h), DOS paths resolved onto host paths and
// host paths shown as DOS paths (dos_view_resolution.h), and the DOS device names
// (dos_view_devices.h). What a run's view holds is one DosView, which the host keeps and hands
// to every call; the host's file tree is reached through its HostDirectory. See docs/dos-view.md.
//
// For the hosts whose files are not a DOS machine's (Linux, the in-memory host, Windows where a
// volume has no 8.3 names); MORBEL.COM does not include it.
//
// The view keeps everything without the heap: paths and names in bounded text (a text that
// does not fit is refused, never shortened), what it keeps for the run in rooms of fixed size
// within the view, and the directories' tables in a first room of the view and, past it, in a
// room that the host maps for them (HostDirectory::mapTableRoom), whose pages are paid for only
// as the tables fill them. Where a
// room is full, the name that needed it is refused; no other entry is ever taken for it.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <array>
#include <string_view>

#include "platform/buffer_sizes.h"
#include "platform/common/bounded_text.h"
#include "platform/common/host_directory.h"
#include "platform/common/short_names.h"

namespace platform::common {

// True when the text begins with the prefix. (string_view's compare with positions and substr
// may throw, which would bring the C++ runtime's exceptions into the program.)
constexpr bool hasPrefix(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::string_view(text.data(), prefix.size()) == prefix;
}

// A DOS path the view shows: a drive, a directory and a name, or a list of them joined.
constexpr size_t dosPathSize = 1023;
using DosPathText = BoundedText<dosPathSize>;
// A message about a view that could not be set up: it names the working directory.
using ViewProblem = BoundedText<hostPathSize + 256>;

// A DOS directory holds at most 63 characters after "X:\", as the current directory of a drive.
constexpr size_t maxDosDirectory = 63;
// The components of a DOS form (dos_view_drives.h): a path deeper than this lies on no drive.
constexpr size_t maxFormDepth = 128;

// A text that the view keeps: a view of its bytes without a constructor, so that an array of
// them (a DOS form, a DOS path taken apart) is not written before it fills.
struct KeptText {
  const char* bytes;
  size_t length;
  std::string_view view() const { return length == 0 ? std::string_view() : std::string_view(bytes, length); }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  KeptText& operator=(std::string_view text) {
    bytes = text.data();
    length = text.size();
    return *this;
  }
};

// Text that the view keeps for the run: each text is copied in below the ones before, from the
// end of the room down, and stays until the view is set up anew. The count comes after the
// bytes, so that the texts of a short run lie on one page with it and with what follows the
// room.
template <size_t Size>
class TextRoom {
 public:
  TextRoom() {}  // NOLINT: the bytes are written only as texts are kept
  constexpr explicit TextRoom(AllZero) : bytes_{} {}
  void clear() { used_ = 0; }
  // False when the text does not fit; kept then refers to nothing.
  template <typename Kept>
  bool keep(std::string_view text, Kept& kept) {
    if (text.size() > Size - used_) {
      kept = std::string_view();
      return false;
    }
    used_ += text.size();
    char* at = bytes_ + (Size - used_);
    if (!text.empty()) memcpy(at, text.data(), text.size());
    kept = std::string_view(at, text.size());
    return true;
  }

 private:
  char bytes_[Size];
  size_t used_ = 0;
};

// Host directories of the drives A to Z, held in the object itself; an empty entry is a drive
// that does not exist.
class DriveRoots {
 public:
  static constexpr size_t room = 2 * hostPathSize + 2;
  DriveRoots() {}  // NOLINT: the bytes are written only as directories are set
  constexpr explicit DriveRoots(AllZero) : bytes_{} {}
  DriveRoots(const DriveRoots& other) { *this = other; }
  DriveRoots& operator=(const DriveRoots& other) {
    if (this == &other) return *this;
    used_ = other.used_;
    cut_ = other.cut_;
    starts_ = other.starts_;
    lengths_ = other.lengths_;
    memcpy(bytes_, other.bytes_, used_);
    return *this;
  }
  // Sets a drive's directory ("" for none). False, and the roots remember it (cut), when the
  // room of all of them is full.
  bool set(size_t drive, std::string_view root) {
    if (root.size() > room - used_) {
      cut_ = true;
      lengths_[drive] = 0;
      return false;
    }
    if (!root.empty()) memmove(bytes_ + used_, root.data(), root.size());
    starts_[drive] = static_cast<uint16_t>(used_);
    lengths_[drive] = static_cast<uint16_t>(root.size());
    used_ += root.size();
    return true;
  }
  // const, so that assigning to it fails to compile: set is the way to change a drive.
  const std::string_view operator[](size_t drive) const {
    return std::string_view(bytes_ + starts_[drive], lengths_[drive]);
  }
  bool cut() const { return cut_; }
  // No drive at all, the room empty again.
  void clear() {
    used_ = 0;
    cut_ = false;
    lengths_ = {};
  }
  friend bool operator==(const DriveRoots& a, const DriveRoots& b) {
    for (size_t i = 0; i < 26; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

 private:
  size_t used_ = 0;
  bool cut_ = false;
  std::array<uint16_t, 26> starts_ = {};
  std::array<uint16_t, 26> lengths_ = {};
  char bytes_[room];
};

// One entry of a directory's table.
struct TableEntry {
  std::string_view host;  // its host name
  // The host's own 8.3 name of it ("" for one without), where the host keeps such names
  // (HostDirectory::list).
  std::string_view own;
  DosName dos;  // its DOS name, once the table is named
};

// What the view found in one host directory: its entries' host names, sorted into byte order
// when an order is first needed, and the DOS name of each, worked out when first asked for.
// Held in the table room.
struct DirectoryTable {
  DirectoryTable* next;
  std::string_view directory;  // canonical, "" for the host root
  uint16_t listCode;  // the host's answer to a listing that failed; the table then holds only
                      // what the run added
  TableEntry* entries;
  size_t count;
  size_t capacity;  // of entries: past it, an entry added moves them
  bool hasOwn;  // some entry has the host's own 8.3 name
  bool named;   // every entry's DOS name is worked out
  bool sorted;  // the entries are in byte order of their host names, as they are once named
};

// The memory of the tables of a view, taken from the front; what a table needs for a moment is
// given back from the end. The tables of a run start in the view's own first room; once that
// cannot give what is asked, the rest of the run takes from a room that the host maps. What
// was taken stays where it is: the tables keep texts of both rooms.
struct TableRoom {
  char* bytes = nullptr;  // the room taken from now
  size_t size = 0;
  size_t used = 0;
  bool refused = false;  // the host mapped none: the first room is all there is
  HostDirectory* host = nullptr;  // which maps the room past the first
  char* mapped = nullptr;  // kept for the next runs over the same host
  size_t mappedSize = 0;
};

// What a component reached in a directory, kept for the next look-up of the run.
struct Remembered {
  KeptText directory;
  KeptText component;
  KeptText host;
  bool isDirectory;
  uint64_t volume;
  uint64_t entry;
};

// A directory of the current directory, with the host name it was found for.
struct BoundDirectory {
  DosName dos;
  KeptText host;
};

// The host name that the DOS name of a file named on the command line stands for, in its
// canonical host directory.
struct BoundName {
  KeptText directory;
  DosName dos;
  KeptText host;
};

// What the view keeps for a run. Texts live in its text room; the counts say how much of each
// array is in use, and nothing past them is ever read, so that a view is set up anew by its
// counts alone. A view starts with every byte zero, as a constant: one in static storage
// (constinit) is written by nothing at start and costs no page until used.
struct alignas(4096) DosView {
  static constexpr size_t maxBound = maxDosDirectory / 2 + 1;
  static constexpr size_t maxNames = 64;
  static constexpr size_t maxRemembered = 256;

  // Nothing is done when a view ends: a view in static storage lasts as long as the program
  // and registers nothing to run at its exit. One that ends before gives its table room back
  // first (endDosView).
  constexpr DosView() : text(allZero), roots(allZero) {}
  DosView(const DosView&) = delete;
  DosView& operator=(const DosView&) = delete;

  // What a short run uses of the view lies together on one page: the view begins a page, and
  // its text room ends 1.5 KiB into its last page, where the counts, the drives, the current
  // directory's bindings and the start of the drives' directories follow it.
  TextRoom<61 * 1024 + 512> text;  // the texts of the drives' directories, names and look-ups
  HostDirectory* host = nullptr;
  // The drives: which letters exist, the current directory of each in DOS form, the current
  // drive, and (roots, below) their canonical host directories ("" for the host root).
  std::array<bool, 26> exists = {};
  std::array<std::string_view, 26> directories = {};
  uint8_t current = 0;  // C: (2) from the view's set-up on (clearDosView)
  // The current directory of the current drive stays bound to the host directories it was
  // found for, so that names through it need no new look-up.
  size_t boundCount = 0;
  bool currentBound = false;  // bound holds the current directory
  std::string_view workingDirectory;
  size_t nameCount = 0;
  size_t rememberedCount = 0;
  DirectoryTable* tables = nullptr;  // each directory listed in this run
  TableRoom tableRoom;
  BoundDirectory bound[maxBound] = {};
  DriveRoots roots;

  BoundName names[maxNames] = {};
  Remembered remembered[maxRemembered] = {};  // what each look-up found
  // The first tables' room: a directory of some hundred entries is listed and named here,
  // without a room mapped for it.
  alignas(16) char firstTableRoom[16 * 1024] = {};
};

// Empties a view for a new run over the host: what it kept is dropped, the room of its tables
// kept for the new ones.
void clearDosView(DosView& view, HostDirectory& host);
// Gives the room of the view's tables back to its host; the view holds nothing then.
void endDosView(DosView& view);

}  // namespace platform::common
