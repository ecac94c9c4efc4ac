// Paths over arbitrary bytes on a scratch drive: expandPath, splitPath, normalizePath and the
// existence tests behind them. Every result keeps its stated shape and limits, expanding is
// idempotent, no failure code is left pending and no handle is left open.
#include "fuzz_support.h"
#include "support/io_failure.h"
#include "support/paths.h"

using morbel::directoryExists;
using morbel::expandPath;
using morbel::fileExists;
using morbel::hasTagFileName;
using morbel::ioError;
using morbel::joinedPath;
using morbel::normalizePath;
using morbel::PathParts;
using morbel::sameFile;
using morbel::splitPath;
using morbel::Str;

namespace {

bool hasLowerCaseLetter(const Str& s) {
  for (uint8_t i = 0; i < s.length; ++i) {
    if (s[i] >= 'a' && s[i] <= 'z') return true;
  }
  return false;
}

// True when a backslash-separated component of an expanded path is "." or "..".
bool hasDotComponent(const Str& expanded) {
  size_t start = 3;
  for (size_t i = 3; i <= expanded.length; ++i) {
    if (i == expanded.length || expanded[i] == '\\') {
      const size_t length = i - start;
      if ((length == 1 && expanded[start] == '.') ||
          (length == 2 && expanded[start] == '.' && expanded[start + 1] == '.')) {
        return true;
      }
      start = i + 1;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setUpScratchDrive();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int freeBefore = fuzz::lowestFreeDescriptor();
  const Str path = fuzz::toStr(data, size);

  const Str expanded = expandPath(path);
  FUZZ_CHECK(expanded.length >= 3 && expanded[1] == ':' && expanded[2] == '\\');
  FUZZ_CHECK(!hasLowerCaseLetter(expanded));
  FUZZ_CHECK(!hasDotComponent(expanded));
  FUZZ_CHECK(expandPath(expanded) == expanded);

  Str directory;
  Str name;
  Str extension;
  splitPath(path, directory, name, extension);
  FUZZ_CHECK(directory.length <= 67 && name.length <= 8 && extension.length <= 4);
  FUZZ_CHECK(name.find('.') == 0 && name.find('\\') == 0 && name.find(':') == 0);
  FUZZ_CHECK(extension.empty() || extension[0] == '.');
  FUZZ_CHECK(extension.find('\\') == 0 && extension.find(':') == 0);
  FUZZ_CHECK(directory.empty() || directory.last() == '\\' || directory.last() == ':' ||
             directory.length == 67);
  // Nothing is lost when no part was cut.
  const Str joined = directory + name + extension;
  if (joined.length == path.length) FUZZ_CHECK(joined == path);
  FUZZ_CHECK(joined.length <= path.length);

  const PathParts parts = normalizePath(path);
  FUZZ_CHECK(parts.directory.length <= 67 && parts.nameExt.length <= 12);
  FUZZ_CHECK(joinedPath(parts).length <= 79);
  FUZZ_CHECK(!hasLowerCaseLetter(joinedPath(parts)));
  FUZZ_CHECK(parts.nameExt == Str("*.*") ||
             (parts.nameExt.find('\\') == 0 && parts.nameExt.find(':') == 0));

  const Str normalized = joinedPath(parts);
  const bool exists = fileExists(normalized, platform::Access::readWrite);
  const bool directoryThere = directoryExists(parts.directory);
  // A file exists only in an existing directory (but for the known faults below).
  FUZZ_CHECK(!exists || directoryThere || parts.directory.length == 67);
  FUZZ_CHECK(!sameFile(normalized, "C:\\MORBEL.TAG") || exists);
  (void)hasTagFileName(normalized);

  FUZZ_CHECK(ioError() == 0);
  FUZZ_CHECK(fuzz::lowestFreeDescriptor() == freeBefore);
  return 0;
}
