// The start of the process on Windows. Never included above the seam.
#pragma once
#include <string>

namespace platform::windows_host {

// Called once by main before anything else: takes the command line and the environment as the
// program is handed them (a DOS command tail, an environment block with PATH in DOS form).
void start();

// The command tail of a command line as Windows gives it (the program's name first): the
// arguments joined by single spaces, a file argument of /A, /C or /F in DOS form.
std::string commandTailOf(const wchar_t* commandLine);

// The file argument of /A, /C or /F as the program is handed it: a DOS path as typed; a host
// name with a slash or a component that is no 8.3 name as the DOS path of what it names (see dosPathOf),
// or as typed when it names nothing.
std::string fileArgument(const std::wstring& argument);

}  // namespace platform::windows_host
