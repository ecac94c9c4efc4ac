// File arguments on Linux: a file name typed on the command line may be a host path, which
// becomes the DOS path of the file it names under the DOS view (docs/dos-view.md, Start-up
// inputs).
#include "platform/file_arguments.h"

#include <limits.h>
#include <string.h>
#include <sys/stat.h>

#include <string_view>

#include "platform/common/ascii_case.h"
#include "platform/common/dos_view_devices.h"
#include "platform/common/dos_view_drives.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/common/short_names.h"
#include "platform/linux/host_directory_linux.h"
#include "platform/linux/system.h"

namespace platform {

namespace {

// A backslash or a drive letter before a colon can only be meant in DOS form.
bool isDosForm(std::string_view argument) {
  return argument.find('\\') != std::string_view::npos ||
         (argument.size() >= 2 && argument[1] == ':' &&
          ((argument[0] >= 'A' && argument[0] <= 'Z') ||
           (argument[0] >= 'a' && argument[0] <= 'z')));
}

std::string_view lastComponent(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return path;
  return std::string_view(path.data() + slash + 1, path.size() - slash - 1);
}

// The names that keep the DOS rules when typed bare: the program's fixed file names, which it
// finds whatever their case as it always did (and compares "/F msgtmp" with MSGTMP as typed),
// and the device names.
bool keepsDosRules(std::string_view argument) {
  return common::equalsIgnoringCase(argument, "MSGTMP") ||
         common::equalsIgnoringCase(argument, "msginf") ||
         common::equalsIgnoringCase(argument, "MORBEL.TAG") ||
         common::dosDeviceNamed(argument) != common::DosDevice::none;
}

// Whether a file argument names a host file: the host entry of exactly that path, else a new
// file of the name as typed (in a directory that may be missing too); never a case variant of
// what it names, for a bare name as for a path. False when the argument keeps the DOS rules (a
// fixed name, a device), or is no name that a host file can have.
bool namesHostFile(const char* typed) {
  const std::string_view argument(typed);
  if (argument.find('/') == std::string_view::npos && keepsDosRules(argument)) return false;
  struct stat info;
  if (linux_host::sys::stat(typed, info) == 0) return true;
  // "/B" or "/x" that is no host entry is an option in the wrong place, not a file at the root.
  if (argument.front() == '/' && argument.find('/', 1) == std::string_view::npos) return false;
  // A name the host cannot hold is left for the program, which cuts it to 8.3. A name holding
  // a character no DOS name holds more likely holds a shell's quote or wildcard that was meant
  // for the shell: no file is made under it.
  const std::string_view name = lastComponent(argument);
  return name.size() <= NAME_MAX && !common::holdsNonDosCharacter(name);
}

}  // namespace

// DOS forms stay as typed. A host path becomes the DOS path of the file it names, except a
// plain 8.3 name that the program reads as that very file anyway: it stays as typed.
bool translateFileArgument(const char* typed, char (&name)[256]) {
  const std::string_view argument(typed);
  if (argument.empty() || isDosForm(argument)) return false;
  common::DosView& view = linux_host::dosView();
  common::DosPathText dos;
  if (!namesHostFile(typed) || !common::dosPathOfHostFile(view, argument, dos)) return false;
  const uint8_t drive = common::currentDriveIndex(view);
  const std::string_view directory = common::driveDirectory(view, drive);
  common::DosPathText asTyped;
  common::appendDriveText(asTyped, drive);
  asTyped += directory;
  if (!directory.empty()) asTyped += '\\';
  common::appendUpperAscii(asTyped, argument);
  if (common::isShortName({argument.data(), argument.size()}) && dos.view() == asTyped.view()) return false;
  if (dos.size() >= sizeof name) return false;
  memcpy(name, dos.c_str(), dos.size() + 1);
  return true;
}

}  // namespace platform
