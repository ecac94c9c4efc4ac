// The start of the process on Windows. Never included above the seam.
#pragma once
#include <string>
#include <vector>

namespace platform::windows_host {

// Called once by main before anything else: takes the arguments of the command line as the
// program is handed them (hostArguments), after setting the run's names up (names_windows.h).
// Ends the process with status 1 and a message on standard error when the current directory
// can be given no drive letter.
void start();

// The arguments of a command line as Windows gives it (the program's name first), without the
// program's name, split by the rules every Windows program follows: blanks separate, double
// quotes group, backslashes before a quote escape it.
std::vector<std::wstring> argumentsOf(const wchar_t* commandLine);

// The arguments handed over at the start, in UTF-8.
void takeArguments(const std::vector<std::wstring>& arguments);

}  // namespace platform::windows_host
