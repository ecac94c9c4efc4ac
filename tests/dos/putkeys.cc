// PUTKEYS.COM, a test-only tool: puts keys into the BIOS keyboard buffer (interrupt 16h,
// function 05h), where the next program that reads the keyboard finds them as if typed.
//
//   PUTKEYS KEYS
//
// Each character of KEYS is a key with that character and scan code 0, except two escapes:
// #HH is the key with character code HH (hexadecimal), ~HH the extended key with scan code HH
// (character code 0). Ends with status 1 when the buffer is full.
#include "platform/dos/bios.h"

namespace {

uint8_t tail[128];
uint8_t length = 0;

uint8_t hexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return 0;
}

[[noreturn]] void finish(uint8_t status) {
  platform::dos::Registers r;
  r.ax = static_cast<uint16_t>(0x4C00 | status);
  platform::dos::interrupt<0x21>(r);
  __builtin_unreachable();
}

}  // namespace

extern "C" [[noreturn]] void comMain() {
  const uint16_t psp = platform::dos::programSegment();
  length = platform::dos::peekByte(psp, 0x80);
  if (length > 127) length = 127;
  for (uint8_t i = 0; i < length; ++i) tail[i] = platform::dos::peekByte(psp, static_cast<uint16_t>(0x81 + i));
  uint8_t i = 0;
  while (i < length && tail[i] == ' ') ++i;
  while (i < length && tail[i] > ' ') {
    uint8_t character = tail[i];
    uint8_t scanCode = 0;
    if ((character == '#' || character == '~') && i + 2 < length) {
      const uint8_t value = static_cast<uint8_t>(hexValue(tail[i + 1]) << 4 | hexValue(tail[i + 2]));
      if (character == '#') {
        character = value;
      } else {
        character = 0;
        scanCode = value;
      }
      i = static_cast<uint8_t>(i + 3);
    } else {
      ++i;
    }
    platform::dos::Registers r;
    r.ax = 0x0500;
    r.cx = static_cast<uint16_t>(scanCode << 8 | character);
    platform::dos::interrupt<0x16>(r);
    if ((r.ax & 0xFF) != 0) finish(1);
  }
  finish(0);
}
