// The DOS names of host entries, as the view gives them for the whole run: each directory's
// table of host names and DOS names (8.3 names and numbered aliases, short_names.h), the host
// names that file arguments were bound to, and how a DOS name component finds its entry in a
// table. Part of the DOS view (dos_view.h).
#pragma once
#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/common/dos_view.h"

namespace platform::common {

// ---- Host paths ---------------------------------------------------------------------------

// A directory (held without a trailing slash, "" for the root) and a name in it.
std::string joinHost(const std::string& directory, std::string_view name);
// The same, the directory's path becoming the name's in place.
void appendHost(std::string& directory, std::string_view name);
// The directory as the host takes it: "/" for the root.
std::string directoryPath(const std::string& directory);
// The non-empty components of a host path.
std::vector<std::string> hostComponents(std::string_view path);

// ---- DOS names ----------------------------------------------------------------------------

// The DOS names of all the entries of a directory, given its host names in byte order.
std::vector<std::string> dosNamesOf(const std::vector<std::string>& sortedHostNames);

// The table of a canonical host directory, listed now when it was not yet. A name that the run
// is about to create there (newName, when given) is listed with the entries, so that it gets
// the DOS name it will keep in later runs too.
DirectoryTable& tableOf(DosView& view, const std::string& directory,
                        const std::string* newName = nullptr);

// The DOS name of one entry of a host directory, or of a new name there: the name it will
// have once created. A new name joins the directory's table.
std::string dosNameOf(DosView& view, const std::string& hostDirectory, const std::string& name);

// ---- Finding an entry by its DOS name -----------------------------------------------------

// The host name that start-up bound the component to in the directory; nullptr when none.
const std::string* boundName(const DosView& view, const std::string& directory,
                             const std::string& component);

// The first entry of the table, in byte order, that differs from the component in the case of
// ASCII letters only.
bool caseVariantEntry(const DirectoryTable& table, const std::string& component,
                      std::string& hostName);

// The entry whose DOS name (an alias, a case variant's included) the component is.
bool aliasEntry(DirectoryTable& table, const std::string& component, std::string& hostName);

}  // namespace platform::common
