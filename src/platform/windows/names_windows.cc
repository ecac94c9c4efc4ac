#include "platform/windows/names_windows.h"

#include <string.h>
#include <windows.h>

#include <array>
#include <utility>

#include "platform/characters.h"
#include "platform/common/cp437.h"
#include "platform/common/dos_view.h"
#include "platform/common/dos_view_drives.h"
#include "platform/common/dos_view_names.h"
#include "platform/common/dos_view_resolution.h"
#include "platform/common/short_names.h"
#include "platform/windows/host_directory_windows.h"

namespace platform::windows_host {

namespace {

constexpr size_t maxDosPath = 79;

void appendUtf16(std::wstring& text, uint32_t code) {
  if (code < 0x10000) {
    text.push_back(static_cast<wchar_t>(code));
  } else {
    code -= 0x10000;
    text.push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
    text.push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
  }
}

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool hasDrive(const std::wstring& path) {
  return path.size() >= 2 && path[1] == L':' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

// The full path of a Windows path (made absolute on the current drive and directory, "." and
// ".." resolved).
std::wstring fullPathOf(const std::wstring& path) {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, buffer, nullptr);
  if (length == 0 || length >= MAX_PATH * 4) return std::wstring();
  return std::wstring(buffer, length);
}

// ---- The DOS view of the run -----------------------------------------------------------------

constinit common::DosView view;
bool namesSetUp = false;
// The current directory of each drive but the current one, from Windows when first needed.
std::array<bool, 26> directoryKnown = {};

// The drives Windows has, each on its root.
common::DriveRoots systemDriveRoots() {
  common::DriveRoots roots;
  const DWORD drives = GetLogicalDrives();
  for (uint8_t i = 0; i < 26; ++i) {
    if ((drives & (1u << i)) != 0) roots.set(i, std::string("/") + static_cast<char>('A' + i) + ':');
  }
  return roots;
}

// The share of a UNC host path, "/UNC/server/share"; "" for a drive letter's path.
std::string shareOf(const std::string& hostPath) {
  if (hostPath.compare(0, 5, "/UNC/") != 0) return std::string();
  size_t at = hostPath.find('/', 5);
  if (at != std::string::npos) at = hostPath.find('/', at + 1);
  return hostPath.substr(0, at);
}

// A share that no drive holds gets one of its own, at its root, as `net use` would give it: the
// last letter without a drive. False when every letter has one.
bool giveShareADrive(common::DriveRoots& roots, const std::string& hostPath) {
  const std::string share = shareOf(hostPath);
  if (share.empty()) return true;
  for (size_t i = 0; i < 26; ++i) {
    if (roots[i] == share) return true;
  }
  for (size_t i = 26; i > 0; --i) {
    if (roots[i - 1].empty()) return roots.set(i - 1, share);
  }
  return false;
}

bool giveShareADrive(const std::string& hostPath) {
  common::DriveRoots roots = view.roots;
  for (size_t i = 0; i < 26; ++i) {
    if (!view.exists[i]) roots.set(i, std::string_view());
  }
  if (!giveShareADrive(roots, hostPath)) return false;
  for (size_t i = 0; i < 26; ++i) {
    if (!view.exists[i] && !roots[i].empty()) {
      if (!view.roots.set(i, roots[i])) return false;
      view.exists[i] = true;
    }
  }
  return true;
}

common::DosView* names() {
  if (!namesSetUp) {
    std::string problem;
    setUpNames(systemDirectories(), problem);
  }
  return view.host != nullptr ? &view : nullptr;
}

bool isRootOfItsLetter(uint8_t drive) {
  const std::string_view root = view.roots[drive];
  return root.size() == 3 && root[0] == '/' && root[1] == 'A' + drive && root[2] == ':';
}

// A drive of Windows' own, named without its root ("D:FOO"), starts in its current directory
// as Windows keeps it, when that fits a DOS current directory; else at its root.
void learnCurrentDirectory(uint8_t drive) {
  if (drive == view.current || directoryKnown[drive]) return;
  directoryKnown[drive] = true;
  if (!isRootOfItsLetter(drive)) return;
  const wchar_t relative[3] = {static_cast<wchar_t>(L'A' + drive), L':', 0};
  const std::string form = storedCaseOf(hostFormOf(fullPathOf(relative)));
  if (form.size() <= view.roots[drive].size() || common::driveHolding(view, form) != drive) return;
  common::DosForm dosForm;
  if (!common::dosFormOnDrive(view, drive, form, dosForm)) return;
  common::BoundedText<common::maxDosDirectory> dos;
  common::appendJoinedDos(dos, dosForm);
  if (!dos.cut()) view.text.keep(dos, view.directories[drive]);
}

// The drive a DOS name is on, 26 for none.
uint8_t driveNamed(const char* dosName) {
  if (dosName[0] == 0 || dosName[1] != ':') return view.current;
  const char letter = dosName[0] >= 'a' && dosName[0] <= 'z' ? static_cast<char>(dosName[0] - 0x20) : dosName[0];
  return letter >= 'A' && letter <= 'Z' ? static_cast<uint8_t>(letter - 'A') : 26;
}

// A DOS path on a drive of the view: its drive's letter and the DOS form of the directory.
std::string dosPathOn(const common::Placed& placed) {
  common::DosPathText dos;
  common::appendDriveText(dos, placed.drive);
  common::appendJoinedDos(dos, placed.form);
  return std::string(dos.view());
}

}  // namespace

std::wstring wideOf(const char* bytes, size_t length) {
  std::wstring text;
  text.reserve(length);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes);
  size_t i = 0;
  while (i < length) {
    const Utf8Character found = utf8At(data + i, length - i);
    if (found.kind == Utf8::character) {
      appendUtf16(text, found.codePoint);
      i += found.length;
    } else {
      text.push_back(static_cast<wchar_t>(common::cp437Glyph(data[i])));
      ++i;
    }
  }
  return text;
}

std::wstring wideOf(const char* text) {
  size_t length = 0;
  while (text[length] != 0) ++length;
  return wideOf(text, length);
}

std::string utf8Of(const wchar_t* text, size_t length) {
  std::string bytes;
  bytes.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    uint32_t code = static_cast<uint16_t>(text[i]);
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < length &&
        static_cast<uint16_t>(text[i + 1]) >= 0xDC00 && static_cast<uint16_t>(text[i + 1]) < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint16_t>(text[i + 1]) - 0xDC00u);
      ++i;
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    uint8_t encoded[4];
    const size_t count = utf8Encode(code, encoded);
    bytes.append(reinterpret_cast<const char*>(encoded), count);
  }
  return bytes;
}

std::string utf8Of(const std::wstring& text) { return utf8Of(text.data(), text.size()); }

namespace {

// The last component of a DOS name.
const char* lastComponentOf(const char* dosName) {
  const char* last = dosName;
  for (const char* p = dosName; *p != 0; ++p) {
    if (*p == '\\' || *p == '/' || (*p == ':' && p == dosName + 1)) last = p + 1;
  }
  return last;
}

}  // namespace

bool setUpNames(common::HostDirectory& directories, std::string& problem) {
  namesSetUp = true;
  directoryKnown = {};
  common::DriveRoots roots = systemDriveRoots();
  common::HostPath working;
  common::ViewProblem viewProblem;
  if (directories.workingDirectory(working) != 0) {
    problem = "the current directory cannot be read";
  } else if (!giveShareADrive(roots, std::string(working.view()))) {
    problem = "no drive letter is left for the current directory";
  } else if (common::setUpDosView(view, directories, roots, viewProblem)) {
    return true;
  } else {
    problem = viewProblem.view();
  }
  view.host = nullptr;
  return false;
}

uint8_t currentDriveIndex() {
  const common::DosView* names = windows_host::names();
  return names != nullptr ? names->current : 2;
}

bool currentDirectoryOf(uint8_t drive, std::string& directory) {
  if (names() == nullptr || drive >= 26 || !view.exists[drive]) return false;
  learnCurrentDirectory(drive);
  directory = std::string(view.directories[drive]);
  return true;
}

namespace {

std::wstring asTyped(const char* dosName) {
  std::wstring path = wideOf(dosName);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

// The Windows path of a resolved name: "" where it reached no entry or place of one.
std::wstring resolvedPath(common::DosView& names, const char* dosName) {
  common::ResolvedName resolved;
  if (common::resolveDosName(names, dosName, resolved) != 0) return std::wstring();
  if (resolved.handle != common::HostDirectory::noHandle) names.host->close(resolved.handle);
  if (resolved.kind == common::ResolvedName::Kind::hostEntry ||
      resolved.kind == common::ResolvedName::Kind::missingEntry)
    return windowsPathOf(std::string(resolved.hostPath.view()));
  return std::wstring();
}

}  // namespace

// A device's name stands in its directory's path, which is resolved alone.
std::wstring hostPathOf(const char* dosName) {
  common::DosView* names = windows_host::names();
  const uint8_t drive = names != nullptr ? driveNamed(dosName) : 26;
  if (drive >= 26 || !view.exists[drive]) return asTyped(dosName);
  learnCurrentDirectory(drive);
  if (deviceOf(dosName) == Device::none) {
    const std::wstring path = resolvedPath(*names, dosName);
    return path.empty() ? asTyped(dosName) : path;
  }
  const char* last = lastComponentOf(dosName);
  const std::string directory = std::string(dosName, static_cast<size_t>(last - dosName)) + ".";
  std::wstring path = resolvedPath(*names, directory.c_str());
  if (path.empty()) return asTyped(dosName);
  if (path.back() != L'\\') path += L'\\';
  return path + wideOf(last);
}


Device deviceOf(const char* dosName) {
  const char* last = lastComponentOf(dosName);
  char base[6] = {};
  size_t length = 0;
  while (last[length] != 0 && last[length] != '.' && length < 5) {
    const char c = last[length];
    base[length] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
    ++length;
  }
  if (last[length] != 0 && last[length] != '.') return Device::none;
  const std::string name(base, length);
  if (name == "NUL") return Device::nul;
  if (name == "CON") return Device::con;
  if (name == "AUX" || name == "PRN") return Device::other;
  if (length == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) &&
      name[3] >= '1' && name[3] <= '9')
    return Device::other;
  return Device::none;
}

uint16_t nameCheck(const char* dosName) {
  if (dosName[0] != 0 && dosName[1] == ':') {
    const char letter = dosName[0] >= 'a' ? static_cast<char>(dosName[0] - 0x20) : dosName[0];
    if (letter < 'A' || letter > 'Z') return 3;
    const common::DosView* names = windows_host::names();
    const uint8_t drive = static_cast<uint8_t>(letter - 'A');
    if (names != nullptr ? !names->exists[drive] : (GetLogicalDrives() & (1u << drive)) == 0) return 3;
  }
  for (const char* p = lastComponentOf(dosName); *p != 0; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == '?' || c == '*' || c == '"' || c == '<' || c == '>' || c == '|') return 2;
  }
  return 0;
}

uint16_t notFoundCode(const char* dosName, uint16_t code) {
  const size_t length = strlen(dosName);
  const bool namesDirectory = length > 0 && (dosName[length - 1] == '\\' || dosName[length - 1] == '/');
  return code == 2 && namesDirectory ? 3 : code;
}

bool isDosForm(const std::wstring& path) {
  size_t start = hasDrive(path) ? 2 : 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    const std::wstring component = path.substr(start, end - start);
    if (!component.empty() && component != L"." && component != L"..") {
      const std::string bytes = utf8Of(component);
      if (!common::isShortName({bytes.data(), bytes.size()})) return false;
    }
    start = end + 1;
  }
  return true;
}

// An existing entry shows under its DOS name, in the DOS path of its directory, which a
// directory on no drive or too deep for a DOS current directory gets a drive of its own for. A
// new entry, or one in a directory that is missing: the part that exists so, the rest as given
// (the program cuts each name to 8.3, and finds a missing directory missing).
bool dosPathOf(const std::wstring& hostPath, std::string& dosPath) {
  common::DosView* names = windows_host::names();
  if (names == nullptr) return false;
  const std::string form = storedCaseOf(hostFormOf(fullPathOf(hostPath)));
  if (form.empty() || !giveShareADrive(form)) return false;
  std::string directory = form;
  std::string rest;
  common::EntryInfo info;
  const bool exists = names->host->look(form.c_str(), info) == 0;
  if (!exists || info.kind != common::EntryKind::directory) {
    // The deepest directory on the way that exists.
    for (;;) {
      const size_t slash = directory.rfind('/');
      if (slash == 0 || slash == std::string::npos || directory.size() <= shareOf(directory).size())
        return false;
      rest = directory.substr(slash + 1) + (rest.empty() ? "" : "\\") + rest;
      directory.resize(slash);
      if (names->host->look(directory.c_str(), info) == 0 && info.kind == common::EntryKind::directory) break;
    }
  }
  common::Placed placed;
  common::placeDirectory(*names, directory, placed);
  if (placed.drive == 26) return false;
  std::string dos = dosPathOn(placed);
  if (!rest.empty()) {
    if (dos.back() != '\\') dos += '\\';
    common::DosName name;
    if (exists && !common::dosNameOf(*names, directory, rest, name)) return false;
    dos += exists ? std::string(name.text) : rest;
  }
  if (dos.size() > maxDosPath) return false;
  dosPath = std::move(dos);
  return true;
}

}  // namespace platform::windows_host
