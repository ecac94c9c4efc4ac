// The machine under the seam contract suite, set up alike on every host that runs in-process:
// drive C: on a fresh, empty place, the current directory C:\WORK. Paths are below C:\, with
// backslashes, in upper case, so that every host names them alike.
#pragma once
#include <stddef.h>

#include <string>

namespace contract {

// The host's name in the suite's test names.
#define MORBEL_CONTRACT_SUITE_OF(host) FileServicesContract##host
#define MORBEL_CONTRACT_SUITE_NAME(host) MORBEL_CONTRACT_SUITE_OF(host)

void setUpMachine();
void tearDownMachine();
void makeDirectory(const std::string& path);
void makeFile(const std::string& path, const std::string& bytes);
void makeReadOnly(const std::string& path);
std::string fileBytes(const std::string& path);
bool fileThere(const std::string& path);

// True where the host's files are a DOS machine's (the in-memory host): a file is there, for
// whatever the program means to do with it, when it opens for reading and writing. Elsewhere a
// file that is only read is there when it can be read, and one that is written to when it is
// there at all.
bool dosRules();

// For the hosts that hold disk files in blocks (the blocks suite): the size of a block, and the
// write-out of what is held as the end of a run makes it (from a signal handler on Linux, from
// the console's control handler on Windows).
size_t blockSize();
void writeOutAsAtTheEnd();

}  // namespace contract
