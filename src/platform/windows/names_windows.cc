#include "platform/windows/names_windows.h"

#include <windows.h>

#include "platform/common/cp437.h"
#include "platform/common/short_names.h"
#include "platform/characters.h"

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

// The full path of the host path (made absolute on the current drive and directory, "." and
// ".." resolved).
std::wstring fullPathOf(const std::wstring& path) {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, buffer, nullptr);
  if (length == 0 || length >= MAX_PATH * 4) return std::wstring();
  return std::wstring(buffer, length);
}

// The short form of an existing full path; empty when it does not exist.
std::wstring shortPathOf(const std::wstring& path) {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD length = GetShortPathNameW(path.c_str(), buffer, MAX_PATH * 4);
  if (length == 0 || length >= MAX_PATH * 4) return std::wstring();
  return std::wstring(buffer, length);
}

// A full short path as the program holds paths: "X:\DIR\NAME.EXT", in upper case.
bool asDosPath(const std::wstring& path, std::string& dosPath) {
  if (!hasDrive(path) || path.size() < 3 || !isSeparator(path[2]) || !isDosForm(path)) return false;
  std::string text = utf8Of(path);
  for (char& c : text) {
    if (c == '/') c = '\\';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  }
  while (text.size() > 3 && text.back() == '\\') text.pop_back();  // a directory as "X:\DIR"
  if (text.size() > maxDosPath) return false;
  dosPath = text;
  return true;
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

std::wstring hostPathOf(const char* dosName) {
  std::wstring path = wideOf(dosName);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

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
    const wchar_t root[4] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
    if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR) return 3;
  }
  for (const char* p = lastComponentOf(dosName); *p != 0; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == '?' || c == '*' || c == '"' || c == '<' || c == '>' || c == '|') return 2;
  }
  return 0;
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

bool dosPathOf(const std::wstring& hostPath, std::string& dosPath) {
  const std::wstring full = fullPathOf(hostPath);
  if (full.empty()) return false;
  if (const std::wstring found = shortPathOf(full); !found.empty()) return asDosPath(found, dosPath);
  // A new entry, or one in a directory that is missing: the part that exists in short names, the
  // rest as given (the program cuts each name to 8.3, and finds a missing directory missing).
  size_t slash = full.size();
  std::wstring existing;
  while (existing.empty()) {
    while (slash > 0 && !isSeparator(full[slash - 1])) --slash;
    if (slash == 0) return false;
    existing = shortPathOf(full.substr(0, slash));
    if (existing.empty()) --slash;
  }
  std::string dosDirectory;
  if (!asDosPath(existing, dosDirectory)) return false;
  if (dosDirectory.back() != '\\') dosDirectory += '\\';
  std::string rest = utf8Of(full.substr(slash));
  for (char& c : rest) {
    if (c == '/') c = '\\';
  }
  dosPath = dosDirectory + rest;
  return dosPath.size() <= maxDosPath;
}

}  // namespace platform::windows_host
