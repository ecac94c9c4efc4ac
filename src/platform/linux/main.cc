// The Linux entry: set up the DOS view of the host, then run the program, which never returns.
#include "driver/startup.h"
#include "platform/linux/startup_linux.h"

int main(int argc, char** argv) {
  platform::linux_host::start(argc, argv);
  programEntry();
}
