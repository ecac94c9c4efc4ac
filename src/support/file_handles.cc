#include "support/file_handles.h"

#include "support/io_failure.h"

namespace morbel {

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
  } else {
    auto access = mode == OpenMode::readOnly ? platform::Access::readOnly : platform::Access::readWrite;
    code = platform::openFile(kept, access, handle);
  }
  noteIoError(code);
  return code == 0;
}

void closeHandle(platform::FileHandle handle) { noteIoError(platform::closeFile(handle)); }

}  // namespace morbel
