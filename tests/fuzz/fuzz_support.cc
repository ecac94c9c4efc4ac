/*
 * Builds the scratch directory tree that stands in for the DOS drives, moves whole files between
 * it and the checks, and reports failed checks. Setup comes first, because the host paths used by
 * the file helpers start from the root it stores. The descriptor that reports go to is shared:
 * quieting standard error replaces it with a copy of the original, and a failure writes there
 * before aborting.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_services.h"
#include "platform/linux/host_directory_linux.h"

namespace fuzz {

namespace {

std::string root;
// Stays 2 until a copy of standard error has been made, so 2 also means "no copy yet".
int reportDescriptor = 2;

void makeDirectory(const std::string& relative) { mkdir(hostPath(relative).c_str(), 0755); }

}  // namespace

std::string hostPath(const std::string& relative) { return root + "/" + relative; }

void writeHostFile(const std::string& relative, const void* data, size_t size) {
  const int fd = open(hostPath(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("cannot write a scratch file", __FILE__, __LINE__);
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // A write may take only part of the bytes, so the loop continues behind those already written.
    const ssize_t put = write(fd, bytes, size);
    if (put <= 0) fail("short write of a scratch file", __FILE__, __LINE__);
    bytes += put;
    size -= static_cast<size_t>(put);
  }
  close(fd);
}

std::string readHostFile(const std::string& relative) {
  std::string text;
  const int fd = open(hostPath(relative).c_str(), O_RDONLY | O_CLOEXEC);
  // A file that can't be opened reads the same as an empty one.
  if (fd < 0) return text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  close(fd);
  return text;
}

void setUpScratchDrive() {
  if (!root.empty()) return;
  char pattern[] = "/tmp/morbel-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) fail("mkdtemp", __FILE__, __LINE__);
  root = pattern;
  // Runs at a normal exit only: abort, as in fail, skips it and leaves the tree in place.
  atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  });
  // Parents stand before their children, since mkdir creates one level at a time.
  for (const char* directory : {"WORK", "SUB", "SUB/DEEP", "Old Letters", "MORBEL.TAG.D", "lower"}) {
    makeDirectory(directory);
  }
  for (const char* file : {"MORBEL.TAG", "WORK/MSGTMP", "WORK/msginf", "WORK/Draft-2026.txt",
                           "WORK/Draft-2027.txt", "WORK/long file name.text", "WORK/.profile",
                           "SUB/DEEP/NOTE.TXT", "lower/mixed.Txt", "READONLY.TXT"}) {
    writeHostFile(file, "x\r\n", 3);
  }
  // Comes after the file is written, as writing needs it opened for writing.
  chmod(hostPath("READONLY.TXT").c_str(), 0444);
  symlink("LOOP", hostPath("LOOP").c_str());
  // The target is resolved from the link's own folder, WORK, so it leads to MORBEL.TAG in the
  // root.
  symlink("../MORBEL.TAG", hostPath("WORK/TAGLINK").c_str());

  platform::common::DriveRoots roots;
  // Drives count from 0 for A:, so 2 is C: and 3 is D:.
  roots.set(2, root);
  roots.set(3, root + "/SUB");
  platform::common::ViewProblem problem;
  if (!platform::linux_host::setUpDosView(roots, (root + "/WORK").c_str(), problem)) {
    fail(problem.c_str(), __FILE__, __LINE__);
  }
}

// A copy of the original standard error, made once, for reports.
static int reportCopy() {
  if (reportDescriptor == 2) {
    // Asking for 10 or higher keeps the copy out of the low numbers that lowestFreeDescriptor
    // measures.
    const int copy = fcntl(2, F_DUPFD_CLOEXEC, 10);
    if (copy >= 0) {
      reportDescriptor = copy;
      __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(copy)));
    }
  }
  return reportDescriptor;
}

QuietStandardError::QuietStandardError() {
  // Must precede the dup2, or the copy would refer to /dev/null.
  reportCopy();
  static const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) dup2(null, 2);
}

QuietStandardError::~QuietStandardError() {
  if (reportDescriptor != 2) dup2(reportDescriptor, 2);
}

int lowestFreeDescriptor() {
  // The host keeps a file opened and closed at once open for its next open, until the program
  // settles its files: settled, every handle the program closed is closed.
  platform::writeOutHeldWrites();
  // POSIX open returns the lowest unused number, which is the measurement itself.
  const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) close(fd);
  return fd;
}

void fail(const char* what, const char* file, int line) {
  dprintf(reportDescriptor, "fuzz check failed at %s:%d: %s\n", file, line, what);
  __sanitizer_print_stack_trace();
  abort();
}

morbel::Str toStr(const void* data, size_t size) { return morbel::Str::fromBytes(data, size); }

std::string toString(const morbel::Str& s) {
  // The explicit length keeps zero bytes inside the text.
  return std::string(reinterpret_cast<const char*>(s.chars), s.length);
}

}  // namespace fuzz
