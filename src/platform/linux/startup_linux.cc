// The start of the process on Linux: the standard descriptors, broken pipes, the DOS view of
// the host's files, and what the program is handed (the arguments as a DOS command tail, the
// host environment).
#include "platform/linux/startup_linux.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>

#include <string_view>

#include "platform/common/ascii_case.h"
#include "platform/common/short_names.h"
#include "platform/common/dos_view_drives.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/linux/host_directory_linux.h"
#include "platform/linux/environment_linux.h"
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

[[noreturn]] void stopStartUp(const std::string& problem) {
  const std::string message = "morbel: " + problem + "\n";
  size_t written = 0;
  sys::write(2, message.data(), message.size(), written);
  sys::exit(1);
}

using common::equalsIgnoringCase;
using common::upperAscii;

// The options whose next argument is a file name.
bool isFileOption(std::string_view argument) {
  return equalsIgnoringCase(argument, "/A") || equalsIgnoringCase(argument, "/C") ||
         equalsIgnoringCase(argument, "/F");
}

// A backslash or a drive letter before a colon can only be meant in DOS form.
bool isDosForm(std::string_view argument) {
  return argument.find('\\') != std::string_view::npos ||
         (argument.size() >= 2 && argument[1] == ':' &&
          ((argument[0] >= 'A' && argument[0] <= 'Z') ||
           (argument[0] >= 'a' && argument[0] <= 'z')));
}

// Characters that no DOS name holds. A new file is not made under such a name: the argument
// more likely holds a shell's quote or wildcard that was meant for the shell.
bool holdsNonDosCharacter(std::string_view name) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\"*?<>|:").find(c) != std::string_view::npos)
      return true;
  }
  return false;
}

std::string lastComponent(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The host file that a file argument names: the host entry of exactly that path; else, for a
// valid 8.3 name, the entry that the program finds for it as a DOS name (so "MSG.TXT" still
// reaches msg.txt, as it always did); else a new file of the name as typed (in a directory
// that may be missing too). Never a case variant of what a host path names. Empty when the
// argument is a device, or no name that a host file can have.
std::string hostFileOf(const std::string& argument) {
  struct stat info;
  if (sys::stat(argument, info) == 0) return argument;
  // "/B" or "/x" that is no host entry is an option in the wrong place, not a file at the root.
  if (argument.front() == '/' && argument.find('/', 1) == std::string::npos) return std::string();
  if (common::isShortName({argument.data(), argument.size()})) {
    common::ResolvedName resolved;
    if (common::resolveDosName(dosView(), argument.c_str(), resolved) == 0) {
      if (resolved.kind == common::ResolvedName::Kind::hostEntry) return resolved.hostPath;
      if (resolved.kind != common::ResolvedName::Kind::missingEntry) return std::string();  // a device
    }
  }
  // A name the host cannot hold is left for the program, which cuts it to 8.3.
  const std::string name = lastComponent(argument);
  if (name.size() > NAME_MAX || holdsNonDosCharacter(name)) return std::string();
  return argument;
}

// The file argument of /A, /C or /F as the program is handed it. DOS forms stay as typed. A
// host path becomes the DOS path of the file it names, except a plain 8.3 name that the program
// reads as that very file anyway: it stays as typed, as the command line rules compare the name
// as typed ("/F msgtmp").
std::string fileArgument(const std::string& argument) {
  if (argument.empty() || isDosForm(argument)) return argument;
  const std::string hostFile = hostFileOf(argument);
  std::string dos;
  if (hostFile.empty() || !common::dosPathOfHostFile(dosView(), hostFile, dos)) return argument;
  const uint8_t drive = common::currentDriveIndex(dosView());
  const std::string& directory = common::driveDirectory(dosView(), drive);
  const std::string asTyped = std::string(1, static_cast<char>('A' + drive)) + ":\\" +
                              directory + (directory.empty() ? "" : "\\") + upperAscii(argument);
  if (common::isShortName({argument.data(), argument.size()}) && dos == asTyped) return argument;
  return dos;
}

}  // namespace

// Arguments are joined with single spaces, as DOS hands a command line over. The argument after
// /A, /C or /F is a file name, which may be typed as a host path (see fileArgument); every
// other argument stays as typed.
void buildCommandTail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    const std::string argument =
        i > 1 && isFileOption(argv[i - 1]) ? fileArgument(argv[i]) : argv[i];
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
  if (!setUpDosView(common::driveRootsFrom(environ), workingDirectory, problem,
                    WorkingDirectory::canonical))
    stopStartUp(problem);
  takeVariables(environ);
  buildCommandTail(argc, argv);
}

}  // namespace platform::linux_host
