// The Windows entry: take the command line, then run the program, which never returns.
#include "driver/startup.h"
#include "platform/windows/startup_windows.h"

int main() {
  platform::windows_host::start();
  programEntry();
}
