// Text of the standard handles on the console, on Windows (console_text_windows.h).
#include "platform/windows/console_text_windows.h"

#include <string.h>

#include <string>

#include "platform/characters.h"
#include "platform/windows/names_windows.h"

namespace platform::windows_host {

namespace {

struct Stream {
  bool asked = false;
  HANDLE console = INVALID_HANDLE_VALUE;
  uint8_t held[3] = {};  // the first bytes of a character that the last write split
  size_t heldCount = 0;
};
Stream streams[3];

Stream& streamOf(StandardText stream) { return streams[static_cast<uint8_t>(stream)]; }

constexpr DWORD standardHandles[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

// What the console gave for standard input and the program has not taken yet, and the first
// half of a character beyond the basic plane whose second the console has yet to give.
std::string typed;
size_t typedTaken = 0;
wchar_t highSurrogate = 0;

// How many bytes at the end begin a character that they do not finish.
size_t unfinishedTail(const uint8_t* bytes, size_t count) {
  for (size_t back = 1; back <= 3 && back <= count; ++back) {
    if (utf8Continuation(bytes[count - back])) continue;
    return utf8At(bytes + count - back, back).kind == Utf8::incomplete ? back : 0;
  }
  return 0;
}

}  // namespace

HANDLE consoleOf(StandardText stream) {
  Stream& s = streamOf(stream);
  if (!s.asked) {
    s.asked = true;
    const HANDLE handle = GetStdHandle(standardHandles[static_cast<uint8_t>(stream)]);
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR &&
        GetConsoleMode(handle, &mode))
      s.console = handle;
  }
  return s.console;
}

void writeConsoleStandard(StandardText stream, const uint8_t* bytes, size_t count) {
  Stream& s = streamOf(stream);
  const HANDLE console = consoleOf(stream);
  if (console == INVALID_HANDLE_VALUE) return;
  std::string text(reinterpret_cast<const char*>(s.held), s.heldCount);
  text.append(reinterpret_cast<const char*>(bytes), count);
  const size_t tail = unfinishedTail(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  s.heldCount = tail;
  memcpy(s.held, text.data() + text.size() - tail, tail);
  const std::wstring wide = wideOf(text.data(), text.size() - tail);
  size_t done = 0;
  while (done < wide.size()) {
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written,
                       nullptr) ||
        written == 0)
      break;
    done += written;
  }
}

size_t readConsoleStandard(uint8_t* buffer, size_t count) {
  const HANDLE console = consoleOf(StandardText::input);
  if (console == INVALID_HANDLE_VALUE) return 0;
  if (typedTaken == typed.size()) {
    typed.clear();
    typedTaken = 0;
    wchar_t units[257];
    DWORD got = 0;
    size_t start = 0;
    if (highSurrogate != 0) units[start++] = highSurrogate;
    highSurrogate = 0;
    if (!ReadConsoleW(console, units + start, 256, &got, nullptr)) got = 0;
    size_t length = start + got;
    if (got == 0) length = 0;
    if (length > 0 && units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF) highSurrogate = units[--length];
    typed = utf8Of(units, length);
  }
  const size_t taken = typed.size() - typedTaken < count ? typed.size() - typedTaken : count;
  memcpy(buffer, typed.data() + typedTaken, taken);
  typedTaken += taken;
  return taken;
}

}  // namespace platform::windows_host
