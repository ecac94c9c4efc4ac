// The exit statuses of the program's refusals on a host whose callers read the status (a shell,
// a mail client, a script), one a refusal, so that `morbel /F "$f" && ...` sees that nothing was
// added: 2 where a file is not found, as the failure code 2 (file not found) says; 64 for a
// command line refused and 65 for a file named that the program may not use, as sysexits.h has
// EX_USAGE and EX_DATAERR; 77 for an import into a tag file that this user may not write, as
// EX_NOPERM.
#pragma once
#include <stdint.h>

#include "platform/process.h"

namespace platform::common {

constexpr uint8_t hostRefusalStatus(Refusal refusal) {
  switch (refusal) {
    case Refusal::usage: return 64;
    case Refusal::notFound: return 2;
    case Refusal::reservedName: return 65;
    case Refusal::tagFileShared: return 77;
  }
  return 1;
}

}  // namespace platform::common
