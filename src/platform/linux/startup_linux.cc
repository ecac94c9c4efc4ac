// The start of the process on Linux: the standard descriptors, broken pipes, the DOS view of
// the host's files, and what the program is handed (the arguments, the host environment).
#include "platform/linux/startup_linux.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/common/dos_view_drives.h"
#include "platform/linux/environment_linux.h"
#include "platform/linux/host_directory_linux.h"
#include "platform/linux/system.h"

extern char** environ;

namespace platform::linux_host {

namespace {

// A process started with one of its first three descriptors closed would otherwise hand that
// number out for the first file opened, where the program expects its standard handles. One
// look at all three (a poll that does not wait) tells which are closed.
void keepStandardHandlesOpen() {
  pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  int ready = 0;
  const bool looked = sys::poll(standard, 3, 0, ready) == 0;
  for (int fd = 0; fd <= 2; ++fd) {
    if (looked && (standard[fd].revents & POLLNVAL) == 0) continue;
    struct stat info;
    if (!looked && sys::fstat(fd, info) == 0) continue;
    int opened = -1;
    if (sys::open("/dev/null", O_RDWR, opened) == 0 && opened > 2) sys::close(opened);
  }
}

// A standard output that is a closed pipe fails the write of a report; it must not kill the run
// before it can end with the report's status.
void ignoreBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sys::sigaction(SIGPIPE, &action, nullptr);
}

// The message is built in a fixed room, larger than any problem the view reports (which names
// at most one host path).
[[noreturn]] void stopStartUp(std::string_view problem, std::string_view detail = {}) {
  char message[2 * 4096];
  size_t length = 0;
  for (const std::string_view part : {std::string_view("morbel: "), problem, detail}) {
    const size_t fits = std::min(part.size(), sizeof message - 1 - length);
    if (fits > 0) memcpy(message + length, part.data(), fits);  // an empty part may have no bytes at all
    length += fits;
  }
  message[length++] = '\n';
  size_t written = 0;
  sys::write(2, message, length, written);
  sys::exit(1);
}

}  // namespace

void start(int argc, char** argv) {
  keepStandardHandlesOpen();
  ignoreBrokenPipes();
  // The working directory is read into the view itself: the start keeps no copy of it. The
  // problem is written only when there is one, so it lies in static storage, off the stack
  // that the view's set-up takes.
  constinit static common::ViewProblem problem{common::allZero};
  int workingDirectoryError = 0;
  if (!setUpDosViewHere(common::driveRootsFrom(environ), problem, workingDirectoryError)) {
    if (workingDirectoryError != 0)
      stopStartUp("the working directory cannot be read: ", strerror(workingDirectoryError));
    stopStartUp(problem.view());
  }
  takeVariables(environ);
  takeArguments(argc, argv);
}

}  // namespace platform::linux_host
