// What the process is handed at its start, on Linux: the environment block and the command
// tail, built once by start from the host environment and argument list under the DOS view.
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/posix/dos_view.h"
#include "platform/posix/host.h"

extern char** environ;

namespace platform {

namespace {

// Variables that do not fit are left out whole; the last byte is kept for the closing empty
// string.
char environmentBuffer[32 * 1024];
// DOS limits the tail to 127 bytes; here only this buffer does.
char commandTailBuffer[64 * 1024];
size_t commandTailLength = 0;

// The block is built when first asked for: turning a host PATH into DOS form looks at every
// entry, which a run that finds its tag file in the current directory never needs.
const char* const* pendingVariables = nullptr;

}  // namespace

const char* environmentBlock() {
  if (pendingVariables != nullptr) posix::buildEnvironmentBlock(pendingVariables);
  return environmentBuffer;
}

const char* commandTail(size_t& length) {
  length = commandTailLength;
  return commandTailBuffer;
}

namespace posix {

std::string dosPathList(const std::string& value) {
  if (value.empty() || value.front() != '/') return value;  // already a DOS list
  std::string list;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(':', start);
    if (end == std::string::npos) end = value.size();
    std::string entry = value.substr(start, end - start);
    start = end + 1;
    if (entry.empty())
      continue;  // the host's "current directory" entry: DOS searches it first anyway
    if (entry.front() != '/') entry = hostWorkingDirectory() + "/" + entry;
    struct stat info;
    std::string dos;
    if (hostStat(entry, info) != 0 || !S_ISDIR(info.st_mode) || !dosPathOfHost(entry, false, dos))
      continue;
    if (!list.empty()) list += ';';
    list += dos;
  }
  return list;
}

void buildEnvironmentBlock(const char* const* variables) {
  pendingVariables = nullptr;
  size_t used = 0;
  for (const char* const* v = variables; v != nullptr && *v != nullptr; ++v) {
    std::string_view text(*v);
    std::string translated;
    if (text.compare(0, 5, "PATH=") == 0) {
      translated = "PATH=" + dosPathList(std::string(text.substr(5)));
      text = translated;
    }
    if (used + text.size() + 1 >= sizeof environmentBuffer) continue;
    memcpy(environmentBuffer + used, text.data(), text.size());
    used += text.size();
    environmentBuffer[used++] = 0;
  }
  environmentBuffer[used] = 0;
}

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
  commandTailLength = std::min(tail.size(), sizeof commandTailBuffer);
  memcpy(commandTailBuffer, tail.data(), commandTailLength);
}

namespace {

// A process started with one of its first three descriptors closed would otherwise hand that
// number out for the first file opened, where the program expects its standard handles.
void keepStandardHandlesOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat info;
    if (hostFileStat(fd, info) == 0) continue;
    int opened = -1;
    if (hostOpen("/dev/null", O_RDWR, opened) == 0 && opened > 2) hostClose(opened);
  }
}

[[noreturn]] void stopStartUp(const std::string& problem) {
  const std::string message = "morbel: " + problem + "\n";
  size_t written = 0;
  hostWrite(2, message.data(), message.size(), written);
  ::_exit(1);
}

}  // namespace

void start(int argc, char** argv) {
  keepStandardHandlesOpen();
  // A standard output that is a closed pipe fails the write of a report; it must not kill the
  // run before it can end with the report's status.
  signal(SIGPIPE, SIG_IGN);
  std::string workingDirectory;
  if (const int error = hostWorkingDirectory(workingDirectory); error != 0) {
    stopStartUp(std::string("the working directory cannot be read: ") + strerror(error));
  }
  std::string problem;
  if (!setUpDosView(driveRootsFrom(environ), workingDirectory, problem)) stopStartUp(problem);
  pendingVariables = environ;
  buildCommandTail(argc, argv);
}

}  // namespace posix

}  // namespace platform
