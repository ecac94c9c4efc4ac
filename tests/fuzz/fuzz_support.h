// Shared pieces of the fuzz targets: a scratch DOS drive on a fresh host directory, a check that
// stops the fuzzer with a message, a quiet standard error and a handle-leak test.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "support/str.h"

namespace fuzz {

// Creates a fresh directory tree once and maps drive C: to it and D: to its folder SUB; the
// current directory is C:\WORK. The tree holds ordinary files, long names with their aliases, a
// read-only file, a directory named like the tag file and a symbolic link loop. No drive reaches
// outside the tree, so no fuzzed name can open a host device.
void setUpScratchDrive();
// The host path of a name relative to the tree's root.
std::string hostPath(const std::string& relative);
void writeHostFile(const std::string& relative, const void* data, size_t size);
std::string readHostFile(const std::string& relative);

// While one exists, what the program writes on standard error goes to /dev/null; sanitizer
// reports and failed checks still reach the original standard error, and the fuzzer's own
// messages between inputs too.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
};

// The lowest free descriptor: the same number before and after an input means that the program
// closed everything it opened for it.
int lowestFreeDescriptor();

[[noreturn]] void fail(const char* what, const char* file, int line);

morbel::Str toStr(const void* data, size_t size);
std::string toString(const morbel::Str& s);

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                   \
  do {                                                          \
    if (!(condition)) ::fuzz::fail(#condition, __FILE__, __LINE__); \
  } while (0)
