// The contract suite's machine on Linux: a fresh temporary directory as C:, under the DOS view.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/linux/blocks_linux.h"
#include "platform/linux/host_directory_linux.h"
#include "tests/contract/contract_host.h"

namespace contract {

namespace {

// Set by setUpMachine before the first call of hostPath, with no slash at the end.
std::string root;

// WORK\RO.TXT becomes root/WORK/RO.TXT; letters keep their case, which tells names apart on Linux.
std::string hostPath(const std::string& path) {
  std::string host = root + "/";
  for (const char c : path) host += c == '\\' ? '/' : c;
  return host;
}

}  // namespace

void setUpMachine() {
  char pattern[] = "/tmp/morbel-contract-XXXXXX";
  // mkdtemp writes the chosen name over the X's, hence the writable array, copied to root
  // afterwards.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root = pattern;
  makeDirectory("WORK");
  platform::common::DriveRoots roots;
  // Drives count from A: as 0, so 2 is C:.
  roots.set(2, root);
  platform::common::ViewProblem problem;
  ASSERT_TRUE(platform::linux_host::setUpDosView(roots, (root + "/WORK").c_str(), problem)) << problem.c_str();
}

void tearDownMachine() {
  // Taking an error code keeps remove_all from throwing when something can't be removed.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void makeDirectory(const std::string& path) { std::filesystem::create_directories(hostPath(path)); }

void makeFile(const std::string& path, const std::string& bytes) {
  // The unnamed stream closes as the statement ends, so the bytes are written before the test goes
  // on.
  std::ofstream(hostPath(path), std::ios::binary) << bytes;
}

void makeReadOnly(const std::string& path) { chmod(hostPath(path).c_str(), 0444); }

std::string fileBytes(const std::string& path) {
  // A missing file gives an empty string, just like an emptied one.
  std::ifstream in(hostPath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool fileThere(const std::string& path) { return std::filesystem::is_regular_file(hostPath(path)); }

bool dosRules() { return false; }

size_t blockSize() { return platform::linux_host::blockSize; }

void writeOutAsAtTheEnd() { platform::linux_host::diskBlocks.writeOutAfterSignal(); }

}  // namespace contract
