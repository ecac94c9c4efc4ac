// Where the Linux host keeps the data files of installed programs, by the XDG base directory
// convention: the further places searched for the tag file after PATH. Never included above the
// seam.
#pragma once
#include <string>
#include <vector>

namespace platform::linux_host {

// The program's data directories among the NAME=value strings of a null-terminated list, in the
// order they are searched: "morbel" in $XDG_DATA_HOME (~/.local/share when it is unset, empty
// or relative), then in each directory of $XDG_DATA_DIRS (/usr/local/share:/usr/share when it is
// unset or empty). Relative entries are left out, as the convention says.
std::vector<std::string> dataDirectoriesOf(const char* const* variables);

// The first of them, this user's own: "morbel" in $XDG_DATA_HOME or ~/.local/share; empty when
// neither is set as an absolute path.
std::string ownDataDirectoryOf(const char* const* variables);

// Those directories as a DOS list under the current view: each one that exists and lies on a
// drive, in DOS form, when its DOS form leaves room for a file name of 8.3 within the 79
// characters of a DOS path; as many whole entries as 255 characters hold.
std::string dosDataDirectories(const char* const* variables);

// Makes the directory and every missing one on its way (for this user alone); true when it is
// a directory then.
bool makeDirectories(const std::string& directory);

}  // namespace platform::linux_host
