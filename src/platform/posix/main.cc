// The Linux entry: set up the DOS view of the host, then run the program, which never returns.
#include "driver/startup.h"
#include "platform/posix/startup_posix.h"

int main(int argc, char** argv) {
  platform::posix::start(argc, argv);
  programEntry();
}
