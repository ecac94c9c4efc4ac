// The DOS names of host entries, as the view gives them for the whole run: each directory's
// table of host names and DOS names (8.3 names and numbered aliases, short_names.h), the host
// names that file arguments were bound to, and how a DOS name component finds its entry in a
// table. Part of the DOS view (dos_view.h).
#pragma once
#include <stddef.h>

#include <string_view>

#include "platform/common/dos_view.h"

namespace platform::common {

// ---- Host paths ---------------------------------------------------------------------------

// A directory's path (held without a trailing slash, "" for the root) becomes the path of a
// name in it; a path that does not fit is left cut (HostPath::cut).
void appendHost(HostPath& directory, std::string_view name);
// The directory as the host takes it: "/" for the root.
inline const char* directoryPath(const HostPath& directory) {
  return directory.empty() ? "/" : directory.c_str();
}
// Takes the next non-empty component off the front of a host path; false when none is left.
bool nextHostComponent(std::string_view& rest, std::string_view& component);

// ---- DOS names ----------------------------------------------------------------------------

// The table of a canonical host directory, listed now when it was not yet. A name that the run
// is about to create there (newName, when not empty) is listed with the entries, so that it
// gets the DOS name it will keep in later runs too. nullptr when the table room is full: the
// directory is then taken as one that cannot be listed (8).
DirectoryTable* tableOf(DosView& view, std::string_view directory,
                        std::string_view newName = std::string_view());

// The DOS name of one entry of a host directory, or of a new name there: the name it will
// have once created. A new name joins the directory's table. False when the directory's table
// has no room for it.
bool dosNameOf(DosView& view, std::string_view hostDirectory, std::string_view name,
               DosName& dos);

// The DOS name that a name has in a directory of its own.
DosName loneDosName(std::string_view name);

// ---- Finding an entry by its DOS name -----------------------------------------------------

// The host name that start-up bound the component to in the directory; false when none.
bool boundName(const DosView& view, std::string_view directory, std::string_view component,
               std::string_view& host);

// The first entry of the table, in byte order, that differs from the component in the case of
// ASCII letters only.
bool caseVariantEntry(const DirectoryTable& table, std::string_view component,
                      std::string_view& hostName);

// The entry whose DOS name (an alias, a case variant's included) the component is: 0, 2 when
// there is none, 8 when the table room has no room to name the table's entries.
uint16_t aliasEntry(DosView& view, DirectoryTable& table, std::string_view component,
                    std::string_view& hostName);

}  // namespace platform::common
