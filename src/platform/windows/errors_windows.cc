#include "platform/windows/errors_windows.h"

#include <windows.h>

namespace platform::windows_host {

// Windows error                                    DOS code
// 2 to 6 (file, path, handles, access, handle)     the same: Windows took them over from DOS
// ERROR_NOT_ENOUGH_MEMORY, ERROR_OUTOFMEMORY       8   insufficient memory
// ERROR_INVALID_DRIVE                              15  invalid drive
// ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION,   5   access denied: the file is held elsewhere,
//   ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS             or cannot be made there
// ERROR_INVALID_NAME, ERROR_BAD_PATHNAME,          3   path not found: no file can be reached so
//   ERROR_FILENAME_EXCED_RANGE, ERROR_DIRECTORY,        (a name no file has, a name too long,
//   ERROR_BAD_NETPATH, ERROR_BAD_NET_NAME               a file where a directory is wanted, a
//                                                       network place that is not there)
// ERROR_HANDLE_DISK_FULL, ERROR_DISK_FULL,         101 disk full
//   ERROR_FILE_TOO_LARGE
// ERROR_WRITE_PROTECT                              150 write-protected disk
// ERROR_BAD_UNIT                                   151 unknown unit
// ERROR_NOT_READY, ERROR_DEV_NOT_EXIST             152 drive not ready
// ERROR_BAD_COMMAND                                153 unknown command
// ERROR_CRC                                        154 data error
// ERROR_BAD_LENGTH                                 155 bad request structure length
// ERROR_SEEK                                       156 seek error
// ERROR_NOT_DOS_DISK                               157 unknown media type
// ERROR_SECTOR_NOT_FOUND                           158 sector not found
// ERROR_OUT_OF_PAPER                               159 printer out of paper
// ERROR_WRITE_FAULT                                160 device write fault
// ERROR_READ_FAULT                                 161 device read fault
// ERROR_GEN_FAILURE, ERROR_IO_DEVICE               162 hardware failure
// ERROR_OPERATION_ABORTED                          4   (a wait that a break ended, as on Linux)
// any other code below 256                         the code itself
// any other code                                   162 hardware failure: a code that the DOS
//                                                      program's three digits cannot show
uint16_t dosError(unsigned long error) {
  switch (error) {
    case 0: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_HANDLE: return static_cast<uint16_t>(error);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return 8;
    case ERROR_INVALID_DRIVE: return 15;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return 5;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return 3;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ERROR_FILE_TOO_LARGE: return 101;
    case ERROR_WRITE_PROTECT: return 150;
    case ERROR_BAD_UNIT: return 151;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST: return 152;
    case ERROR_BAD_COMMAND: return 153;
    case ERROR_CRC: return 154;
    case ERROR_BAD_LENGTH: return 155;
    case ERROR_SEEK: return 156;
    case ERROR_NOT_DOS_DISK: return 157;
    case ERROR_SECTOR_NOT_FOUND: return 158;
    case ERROR_OUT_OF_PAPER: return 159;
    case ERROR_WRITE_FAULT: return 160;
    case ERROR_READ_FAULT: return 161;
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return 162;
    case ERROR_OPERATION_ABORTED: return 4;
    default: return error < 256 ? static_cast<uint16_t>(error) : 162;
  }
}

uint16_t lastDosError() { return dosError(GetLastError()); }

}  // namespace platform::windows_host
