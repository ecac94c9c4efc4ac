#include "support/file_handles.h"

#include "support/console.h"
#include "support/io_failure.h"
#include "support/paths.h"

namespace morbel {

namespace {

// How long a lock is waited for before the run says so.
constexpr uint32_t quietWait = 1000;

// The longest wait for a lock that the user allows, in milliseconds: MORBEL_WAIT in whole
// seconds; without it, or with anything but digits in it, no bound.
uint32_t lockWaitLimit() {
  const Str value = environmentValue("MORBEL_WAIT");
  if (value.empty()) return platform::waitForever;
  uint32_t milliseconds = 0;
  for (uint8_t i = 0; i < value.length; ++i) {
    const uint8_t digit = static_cast<uint8_t>(value[i] - '0');
    if (digit > 9) return platform::waitForever;
    if (milliseconds > (platform::waitForever - 1) / 10 - 1000) return platform::waitForever - 1;
    milliseconds = milliseconds * 10 + digit * 1000u;
  }
  return milliseconds;
}

}  // namespace

// A lock that no other program holds is taken at once; the limit of a wait is looked up only
// when a wait begins, as the host may build the whole environment block to give one variable.
void lockHandle(platform::FileHandle handle, platform::LockKind kind, const FileName& name) {
  uint16_t code = platform::lockFile(handle, kind, 0);
  if (code != platform::codeLockViolation) {
    noteIoError(code);
    return;
  }
  const uint32_t limit = lockWaitLimit();
  const uint32_t first = limit < quietWait ? limit : quietWait;
  if (first > 0) code = platform::lockFile(handle, kind, first);
  if (code == platform::codeLockViolation && limit > first) {
    writeChar('\n');
    writeText("Waiting for ");
    writeText(Str(name));
    writeText(", which another program holds (Ctrl-C gives up)");
    endLine();
    flush();
    code = platform::lockFile(handle, kind,
                              limit == platform::waitForever ? limit : limit - first);
  }
  noteIoError(code);
}

bool openNamed(const Str& name, OpenMode mode, FileName& kept, platform::FileHandle& handle) {
  name.left(maximumFileName).copyTo(kept);
  if (name.empty()) {
    handle = mode == OpenMode::readOnly ? platform::standardInput : platform::standardOutput;
    return true;
  }
  uint16_t code = 0;
  if (mode == OpenMode::create) {
    code = platform::createFile(kept, handle);
  } else if (mode == OpenMode::createNew) {
    code = platform::createNewFile(kept, handle);
    if (code == platform::codeFileExists) return false;
  } else if (mode == OpenMode::readIfThere) {
    return platform::openFile(kept, platform::readingAccess(), handle) == 0;
  } else {
    auto access = mode == OpenMode::readOnly ? platform::Access::readOnly : platform::Access::readWrite;
    code = platform::openFile(kept, access, handle);
  }
  noteIoError(code);
  return code == 0;
}

void closeHandle(platform::FileHandle handle) { noteIoError(platform::closeFile(handle)); }

}  // namespace morbel
