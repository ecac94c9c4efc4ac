// The start of the process on DOS: what DOS handed the process, and the critical-error handler.
#include "platform/dos/startup.h"

#include "platform/dos/environment_dos.h"
#include "platform/dos/host.h"

namespace platform::dos {

void start() {
  takeCommandTailAndEnvironment();
  dosCriticalErrorSeen = 0;
  installHandler(0x24, dosCriticalErrorHandler);
}

}  // namespace platform::dos
