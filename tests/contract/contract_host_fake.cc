// The contract suite's machine on the in-memory host.
#include "platform/fake/fake_host.h"
#include "tests/contract/contract_host.h"

namespace contract {

void setUpMachine() {
  platform::fake::reset();
  // Made before it becomes the current directory, from which the tests' bare names, such as
  // MSGTMP, are looked up.
  platform::fake::makeDirectory("C:\\WORK");
  platform::fake::setCurrentDirectory("C:\\WORK");
}

// Nothing to undo: the next setUpMachine begins with a reset.
void tearDownMachine() {}

void makeDirectory(const std::string& path) { platform::fake::makeDirectory("C:\\" + path); }

void makeFile(const std::string& path, const std::string& bytes) {
  platform::fake::writeFile("C:\\" + path, bytes);
}

void makeReadOnly(const std::string& path) { platform::fake::setReadOnly("C:\\" + path); }

std::string fileBytes(const std::string& path) { return platform::fake::fileBytes("C:\\" + path); }

bool fileThere(const std::string& path) { return platform::fake::fileExists("C:\\" + path); }

// So RO.TXT, whose open for reading and writing gives 5, is expected not to be there even for
// reading.
bool dosRules() { return true; }

}  // namespace contract
