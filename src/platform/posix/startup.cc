// The start of the process on Linux: the standard descriptors, broken pipes, the DOS view of
// the host's files, and what the program is handed (the arguments as a DOS command tail, the
// host environment).
#include "platform/posix/startup.h"

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>

#include "platform/posix/dos_view.h"
#include "platform/posix/environment_posix.h"
#include "platform/posix/system.h"

extern char** environ;

namespace platform::posix {

namespace {

// A process started with one of its first three descriptors closed would otherwise hand that
// number out for the first file opened, where the program expects its standard handles.
void keepStandardHandlesOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat info;
    if (sys::fstat(fd, info) == 0) continue;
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

[[noreturn]] void stopStartUp(const std::string& problem) {
  const std::string message = "morbel: " + problem + "\n";
  size_t written = 0;
  sys::write(2, message.data(), message.size(), written);
  sys::exit(1);
}

}  // namespace

// Arguments are joined with single spaces, as DOS hands a command line over. An argument that
// begins with '/' and holds another '/' is a host path (no option looks like that) and is
// replaced by its DOS path; every other argument stays as typed.
void buildCommandTail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    std::string dos;
    if (argument.size() > 1 && argument.front() == '/' &&
        argument.find('/', 1) != std::string::npos && dosPathOfHost(argument, true, dos)) {
      argument = dos;
    }
    if (i > 1) tail += ' ';
    tail += argument;
  }
  takeCommandTail(tail);
}

void start(int argc, char** argv) {
  keepStandardHandlesOpen();
  ignoreBrokenPipes();
  std::string workingDirectory;
  if (const int error = sys::getcwd(workingDirectory); error != 0) {
    stopStartUp(std::string("the working directory cannot be read: ") + strerror(error));
  }
  std::string problem;
  if (!setUpDosView(driveRootsFrom(environ), workingDirectory, problem)) stopStartUp(problem);
  takeVariables(environ);
  buildCommandTail(argc, argv);
}

}  // namespace platform::posix
