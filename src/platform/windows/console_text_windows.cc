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
Stream streams[2];

Stream& streamOf(StandardText stream) { return streams[stream == StandardText::output ? 0 : 1]; }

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
    const HANDLE handle = GetStdHandle(stream == StandardText::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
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

}  // namespace platform::windows_host
