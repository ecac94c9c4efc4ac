#include "platform/linux/dos_errors.h"

#include <errno.h>

namespace platform::linux_host {

// host errno                          DOS code
// ENOENT (the name itself missing)    2   file not found
// ENOENT (a directory on the way)     3   path not found
// ENOTDIR, ENAMETOOLONG, ELOOP        3   path not found
// EMFILE, ENFILE                      4   too many open files
// EACCES, EPERM, EISDIR, EEXIST,      5   access denied (EBUSY: the file is held elsewhere)
//   ETXTBSY, EBUSY
// EBADF                               6   invalid handle
// ENOMEM                              8   insufficient memory
// ENOSPC, EDQUOT, EFBIG               101 disk full
// EROFS                               150 write-protected disk
// ENXIO, ENODEV                       152 drive not ready
// EIO                                 162 general failure: the host does not say whether the
//                                         data, the seek or the unit failed, so no narrower
//                                         device error can be claimed
// any other errno                     the errno itself
uint16_t dosError(int error, bool onTheWay) {
  switch (error) {
    case 0: return 0;
    case ENOENT: return onTheWay ? 3 : 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
    case EBUSY: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    case EROFS: return 150;
    case ENXIO:
    case ENODEV: return 152;
    case EIO: return 162;
    default: return static_cast<uint16_t>(error);
  }
}

}  // namespace platform::linux_host
