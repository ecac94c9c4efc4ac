// The output buffer of the screen's device and the device itself.
#include "platform/common/terminal_device.h"

#include "platform/characters.h"
#include "platform/common/cp437.h"

namespace platform::common {

namespace {

// With these the device pointer is never null before a host hands its device over, so no caller
// has to check it.
void writeNowhere(const char*, size_t) {}
bool noSize(unsigned&, unsigned&) { return false; }
bool noReport(unsigned&, unsigned&) { return false; }
bool noUtf8() { return false; }
uint8_t noWidth(uint32_t) { return 0; }
KeyRead noKeys(TypedKey&) { return KeyRead::ended; }

// Until a host hands its device over: nothing shows and no key comes.
constexpr TerminalDevice nowhere = {DeviceKind::noTerminal, noUtf8, 0, writeNowhere, noSize,
                                    noReport, noWidth, noKeys};

const TerminalDevice* device = &nowhere;

size_t outputCount = 0;
char output[4096];

void putByte(unsigned value) { put(static_cast<char>(static_cast<unsigned char>(value))); }

}  // namespace

// Keeps the address, not a copy, so the device must outlive its use here; bytes still buffered are
// dropped unsent.
void useTerminalDevice(const TerminalDevice& given) {
  device = &given;
  outputCount = 0;
}

const TerminalDevice& terminalDevice() { return *device; }

void put(char c) {
  // A full buffer is sent only when the next byte comes, so one character's UTF-8 bytes may be
  // split between two writes.
  if (outputCount == sizeof output) sendOutput();
  output[outputCount++] = c;
}

void put(const char* text) {
  while (*text != 0) put(*text++);
}

void putNumber(unsigned value) {
  // Ten digits hold the largest 32-bit value, 4294967295. They come lowest first, 120 as 0, 2, 1,
  // and go out reversed; 0 still gives one digit.
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) put(digits[--count]);
}

void putGlyph(uint8_t character) {
  uint8_t text[3];
  const size_t count = cp437Utf8(character, text);
  // More than one byte means a glyph beyond ASCII, and only then is the device asked.
  if (count > 1 && !device->utf8()) {
    put('?');
    return;
  }
  for (size_t i = 0; i < count; ++i) putByte(text[i]);
}

void putUnicode(uint32_t codePoint) {
  uint8_t bytes[4];
  const size_t count = utf8Encode(codePoint, bytes);
  for (size_t i = 0; i < count; ++i) putByte(bytes[i]);
}

void sendOutput() {
  const size_t count = outputCount;
  // Cleared before the write, so outputEmpty is already true while the device writes.
  outputCount = 0;
  if (count > 0) device->write(output, count);
}

bool outputEmpty() { return outputCount == 0; }

}  // namespace platform::common
