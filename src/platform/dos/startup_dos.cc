// The start of the process on DOS: what DOS handed the process, and the critical-error handler.
#include "platform/dos/startup_dos.h"

#include "platform/dos/environment_dos.h"
#include "platform/dos/host_dos.h"

namespace platform::dos {

void start() {
  takeCommandTailAndEnvironment();
  dosCriticalErrorSeen = 0;
  installHandler(0x24, dosCriticalErrorHandler);
}

}  // namespace platform::dos
