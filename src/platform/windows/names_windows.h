// Names on Windows: the program's names are bytes (UTF-8 where they are not ASCII), the system's
// are UTF-16. A DOS path reaches the file of the same name: Windows has drive letters, a current
// directory per drive and short 8.3 names of its own, so the DOS view of its files is the files
// themselves. A host path becomes a DOS path through the system's short names. Shared by the
// Windows files of the host seam; never included above the seam.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

namespace platform::windows_host {

// UTF-16 of the program's bytes: UTF-8 where they form it, every other byte as its glyph of the
// PC character set, so that no name is ever lost to a replacement character.
std::wstring wideOf(const char* bytes, size_t length);
std::wstring wideOf(const char* text);

// UTF-8 of UTF-16; an unpaired surrogate becomes U+FFFD.
std::string utf8Of(const wchar_t* text, size_t length);
std::string utf8Of(const std::wstring& text);

// The host path of a DOS path: its bytes in UTF-16, slashes as backslashes.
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

// True when every component of the path (after an optional drive) is a valid 8.3 name or "."
// or "..": a DOS path as the program takes it.
bool isDosForm(const std::wstring& path);

// The DOS path of a host path: the full path of an existing entry in the system's short names;
// of a missing one, the part of the way that exists so and the rest as given. False when the
// result is no DOS path (no drive letter, a component without a short name, more than 79
// characters).
bool dosPathOf(const std::wstring& hostPath, std::string& dosPath);

}  // namespace platform::windows_host
