// The DOS entry, called by the start-up code (start.S): take over what DOS handed the process,
// then run the program, which never returns.
#include "driver/startup.h"
#include "platform/dos/startup_dos.h"

extern "C" [[noreturn]] void comMain() {
  platform::dos::start();
  programEntry();
}
