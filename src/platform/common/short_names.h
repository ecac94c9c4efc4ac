// The 8.3 names under which a host directory's entries show to the program: a host name that is
// a valid 8.3 name shows in upper case, any other under a numbered short alias ("DRAFT-~1.TXT"),
// and each entry under a name of its own.
// Pure rules on names: no host calls, no heap; the host lists the directory and hands the names
// over.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::common {

// A host file name: its bytes, not zero-terminated.
struct HostName {
  const char* bytes;
  size_t length;
};

// The DOS name of one entry, zero-terminated. An alias has at most eight characters before its
// extension up to its millionth rival; past that the number alone can take ten digits.
struct DosName {
  char text[17];
};

// True when a host name is a valid 8.3 name: 1 to 8 characters, optionally a dot and 1 to 3
// characters, all letters (either case), digits or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~.
bool isShortName(HostName name);

// The names whose DOS names can bear on one another's: an alias is numbered among the names of
// its basis and skips the DOS names of all others, and two aliases can be the same text only
// when their bases begin with the same character and have the same extension. So the DOS name
// of a name is the one that dosNamesOf gives it among the names of its group and the 8.3 names
// that hold a '~' (the only 8.3 names an alias can equal) alone.
struct DosNameGroup {
  char first;
  char extension[4];
};
DosNameGroup dosNameGroupOf(HostName name);
bool sameDosNameGroup(const DosNameGroup& a, const DosNameGroup& b);
// An 8.3 name that holds a '~': it may be the DOS name an alias of any group would be.
bool mayBeAnAlias(HostName name);

// The number of words of scratch room that dosNamesOf needs for count names.
size_t dosNamesWorkspace(size_t count);

// The DOS names of the entries of one directory, given all its host names sorted in byte
// order: a valid 8.3 name upper-cased, any other name its numbered short alias. Of names that
// differ only in letter case, the first in byte order keeps its 8.3 name and the others get
// aliases, so that no two entries share a DOS name. dosNames
// receives count names, in the order of the host names; workspace holds
// dosNamesWorkspace(count) words, which need no initial values.
void dosNamesOf(const HostName* sortedHostNames, size_t count, DosName* dosNames,
                uint32_t* workspace);

}  // namespace platform::common
