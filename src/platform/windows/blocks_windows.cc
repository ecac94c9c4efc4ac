// The raw file I/O of the blocks on Windows: the system's calls on the files' handles, its
// errors as DOS codes, a full disk as a short transfer.
#include "platform/windows/blocks_windows.h"

#include <stdint.h>

#include "platform/windows/errors_windows.h"

namespace platform::windows_host {

namespace {

constexpr uint16_t codeDiskFull = 101;
constexpr uint16_t codeInvalidHandle = 6;

// One call moves at most what a DWORD counts.
DWORD partOf(size_t count) { return count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count); }

class WindowsRawFileIo final : public common::RawFileIo {
 public:
  constexpr WindowsRawFileIo() = default;

  uint16_t read(int file, void* buffer, size_t count, size_t& got) override {
    got = 0;
    uint16_t code = 0;
    const HANDLE handle = placedFileHandle(file, code);
    if (handle == INVALID_HANDLE_VALUE) return codeInvalidHandle;
    if (code != 0) return code;
    DWORD part = 0;
    if (!ReadFile(handle, buffer, partOf(count), &part, nullptr)) {
      const DWORD error = GetLastError();
      return error == ERROR_HANDLE_EOF ? 0 : dosError(error);
    }
    got = part;
    return 0;
  }

  uint16_t write(int file, const void* buffer, size_t count, size_t& put) override {
    put = 0;
    uint16_t placing = 0;
    const HANDLE handle = placedFileHandle(file, placing);
    if (handle == INVALID_HANDLE_VALUE) return codeInvalidHandle;
    if (placing != 0) return placing;
    DWORD part = 0;
    if (!WriteFile(handle, buffer, partOf(count), &part, nullptr)) {
      const uint16_t code = lastDosError();
      return code == codeDiskFull ? 0 : code;
    }
    put = part;
    return 0;
  }

  // A write at its offset. On a handle without overlapped I/O such a write leaves the file's
  // position after what it wrote, so the position is put back: the program's thread, held
  // meanwhile, goes on from where it was.
  uint16_t writeAt(int file, const void* buffer, size_t count, uint64_t place,
                   size_t& put) override {
    put = 0;
    const HANDLE handle = diskFileHandle(file);
    if (handle == INVALID_HANDLE_VALUE) return codeInvalidHandle;
    LARGE_INTEGER none{};
    LARGE_INTEGER was;
    if (!SetFilePointerEx(handle, none, &was, FILE_CURRENT)) return lastDosError();
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(place);
    at.OffsetHigh = static_cast<DWORD>(place >> 32);
    DWORD part = 0;
    const bool written = WriteFile(handle, buffer, partOf(count), &part, &at);
    const uint16_t code = written ? 0 : lastDosError();
    put = part;
    if (!SetFilePointerEx(handle, was, nullptr, FILE_BEGIN) && code == 0) return lastDosError();
    return code;
  }

  uint16_t position(int file, uint64_t& place) override {
    place = 0;
    return move(file, 0, place);
  }

  uint16_t moveBack(int file, uint64_t distance) override {
    uint64_t place = 0;
    return move(file, -static_cast<int64_t>(distance), place);
  }

  uint16_t size(int file, uint64_t& bytes) override {
    bytes = 0;
    const HANDLE handle = diskFileHandle(file);
    if (handle == INVALID_HANDLE_VALUE) return codeInvalidHandle;
    LARGE_INTEGER result;
    if (!GetFileSizeEx(handle, &result)) return lastDosError();
    bytes = static_cast<uint64_t>(result.QuadPart);
    return 0;
  }

 private:
  static uint16_t move(int file, int64_t distance, uint64_t& place) {
    uint16_t code = 0;
    const HANDLE handle = placedFileHandle(file, code);
    if (handle == INVALID_HANDLE_VALUE) return codeInvalidHandle;
    if (code != 0) return code;
    LARGE_INTEGER by;
    by.QuadPart = distance;
    LARGE_INTEGER result;
    if (!SetFilePointerEx(handle, by, &result, FILE_CURRENT)) return lastDosError();
    place = static_cast<uint64_t>(result.QuadPart);
    return 0;
  }
};

WindowsRawFileIo rawFileIo;
uint8_t blockBytes[common::Blocks::blockCount * blockSize];

}  // namespace

constinit common::Blocks diskBlocks{rawFileIo, blockBytes, blockSize};

}  // namespace platform::windows_host
