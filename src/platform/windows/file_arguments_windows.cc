// File arguments on Windows: a file name typed on the command line in Windows form (a long name,
// a name with a slash, a UNC path) becomes the DOS path of the file it names, in the system's
// short names or the DOS view's aliases (names_windows.h). A DOS path, with only 8.3 names and
// backslashes, is taken as typed.
#include "platform/file_arguments.h"

#include <string.h>

#include <string>

#include "platform/windows/names_windows.h"

namespace platform {

bool translateFileArgument(const char* typed, char (&name)[256]) {
  const std::wstring argument = windows_host::wideOf(typed);
  // A slash separates components for Windows, not in a DOS path as the program reads one; a
  // UNC path (\\server\share\...) lies on a drive of its own.
  const bool unc = argument.size() >= 2 && argument[0] == L'\\' && argument[1] == L'\\';
  if (argument.empty() ||
      (!unc && argument.find(L'/') == std::wstring::npos && windows_host::isDosForm(argument)))
    return false;
  std::string dos;
  if (!windows_host::dosPathOf(argument, dos) || dos.size() >= sizeof name) return false;
  memcpy(name, dos.c_str(), dos.size() + 1);
  return true;
}

}  // namespace platform
