// Names on Windows: the program's names are bytes (UTF-8 where they are not ASCII), the system's
// are UTF-16. Windows has drive letters, a current directory per drive and short 8.3 names of
// its own, so a DOS path mostly is the Windows path of its file. Where Windows' own names do
// not serve, the DOS view (platform/common/dos_view.h, over host_directory_windows.h) does, as
// on Linux: an entry without a short name (on a volume that makes none) shows under the view's
// alias among its directory's entries, numbered around the short names that Windows keeps
// there; a directory on no drive letter (\\server\share) or too deep for a DOS current
// directory gets a letter of its own. Shared by the Windows files of the host seam; never
// included above the seam.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "platform/common/host_directory.h"

namespace platform::windows_host {

// Sets the names of the run up over the directories (the system's, or a test's): the drives,
// the current drive and directory, nothing named yet. False with a message in problem when the
// current directory can be given no drive letter. The names are set up over the system's
// directories when first used without this.
bool setUpNames(common::HostDirectory& directories, std::string& problem);

// The current drive (0 for A) and the current directory of a drive (0 for A) in DOS form,
// without drive and leading backslash: false for a drive that does not exist.
uint8_t currentDriveIndex();
bool currentDirectoryOf(uint8_t drive, std::string& directory);

// UTF-16 of the program's bytes: UTF-8 where they form it, every other byte as its glyph of the
// PC character set, so that no name is ever lost to a replacement character.
std::wstring wideOf(const char* bytes, size_t length);
std::wstring wideOf(const char* text);

// UTF-8 of UTF-16; an unpaired surrogate becomes U+FFFD.
std::string utf8Of(const wchar_t* text, size_t length);
std::string utf8Of(const std::wstring& text);

// The Windows path of a DOS path: the path of the entry it names, the place of a new file, or
// for a device name, the device's name in its directory's path. A name that reaches no
// directory stays as it is, its bytes in UTF-16, slashes as backslashes, and Windows finds it
// missing.
std::wstring hostPathOf(const char* dosName);

// The DOS devices, by name in any directory and with any extension: NUL and CON, which the
// program opens, and the others of DOS (AUX, PRN, COM1 to COM9, LPT1 to LPT9), which it refuses
// with 5 rather than reach a port.
enum class Device : uint8_t { none, nul, con, other };
Device deviceOf(const char* dosName);

// What DOS answers for a name before any file is looked at: 0; 3 for a drive that does not
// exist; 2 for a last component holding a character that no DOS name holds (? * " < > | or a
// control character), which names no file.
uint16_t nameCheck(const char* dosName);

// The code of a name that Windows does not find, as DOS gives it: a name followed by a separator
// ("NEWFILE\") names a directory, and where Windows says 2 (file not found) of one that is not
// there, DOS says 3 (path not found).
uint16_t notFoundCode(const char* dosName, uint16_t code);

// True when every component of the path (after an optional drive) is a valid 8.3 name or "."
// or "..": a DOS path as the program takes it.
bool isDosForm(const std::wstring& path);

// The DOS path of a Windows path: of an existing entry, its DOS name under its directory's
// DOS path; of a missing one, the part of the way that exists so and the rest as given. False
// when the result is no DOS path (no letter left for its directory, more than 79 characters).
bool dosPathOf(const std::wstring& hostPath, std::string& dosPath);

}  // namespace platform::windows_host
