// Where the Linux host keeps the data files of installed programs, by the XDG base directory
// convention: the further places searched for the tag file after PATH. Never included above the
// seam.
#pragma once
#include <stddef.h>

#include <string_view>

#include "platform/buffer_sizes.h"
#include "platform/common/bounded_text.h"

namespace platform::linux_host {

using DataDirectory = common::BoundedText<hostPathSize>;

// The program's data directories among the NAME=value strings of a null-terminated list, one at
// a time in the order they are searched: "morbel" in $XDG_DATA_HOME (~/.local/share when it is
// unset, empty or relative), then in each directory of $XDG_DATA_DIRS (/usr/local/share:
// /usr/share when it is unset or empty). Relative entries are left out, as the convention says,
// and so is an entry whose path would pass the longest host path: no directory has it.
class DataDirectories {
 public:
  explicit DataDirectories(const char* const* variables);
  // The next of them into directory; false when none is left.
  bool next(DataDirectory& directory);

 private:
  const char* const* variables_;
  bool ownTaken_ = false;
  std::string_view rest_;  // of $XDG_DATA_DIRS
};

// The first of them, this user's own: "morbel" in $XDG_DATA_HOME or ~/.local/share; false when
// neither is set as an absolute path.
bool ownDataDirectoryOf(const char* const* variables, DataDirectory& directory);

// The DOS list that a DOS program searches: as many whole entries as 255 characters hold.
constexpr size_t longestDataList = 255;
using DataList = char[longestDataList + 1];

// Those directories as a DOS list under the current view: each one that exists and lies on a
// drive, in DOS form, when its DOS form leaves room for a file name of 8.3 within the 79
// characters of a DOS path.
void dosDataDirectories(const char* const* variables, DataList& list);

// Makes the directory and every missing one on its way (for this user alone); true when it is
// a directory then.
bool makeDirectories(const char* directory);

// Whether makeDirectories can make the directory, as the host has it now: it is a directory, or
// the nearest directory on its way that is there is one that this user may make entries in.
bool mayMakeDirectories(const char* directory);

}  // namespace platform::linux_host
