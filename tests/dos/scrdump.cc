// SCRDUMP.COM, a test-only tool for the text screen of display page 0 in the emulator.
//
//   SCRDUMP FILE          writes the screen to FILE, for a test to read after the emulator ends
//   SCRDUMP /CLEAR AA RR  clears the screen to attribute AA and puts the cursor at the start of
//                         row RR (both hexadecimal)
//   SCRDUMP /MODE MM      sets video mode MM (hexadecimal)
//   SCRDUMP /LINES50      loads the 8 by 8 font: 50 rows of text on a VGA
//
// The file: "SD", columns, rows, cursor column, cursor row (from 0), the cursor shape (end scan
// line, then start scan line), the vector of interrupt 1Bh (offset, segment; little-endian
// words), then every cell of the screen row by row, character then attribute.
#include "platform/dos/bios.h"

namespace {

using platform::dos::Registers;

uint8_t cells[132 * 60 * 2];
uint8_t header[12];
uint8_t tail[128];
uint8_t tailLength = 0;
uint8_t next = 0;

Registers call10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  Registers r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  platform::dos::interrupt<0x10>(r);
  return r;
}

// The next word of the command tail, zero-terminated in place.
const char* word() {
  while (next < tailLength && tail[next] == ' ') ++next;
  const uint8_t start = next;
  while (next < tailLength && tail[next] > ' ') ++next;
  tail[next++] = 0;
  return reinterpret_cast<const char*>(tail + start);
}

uint8_t hex(const char* text) {
  uint8_t value = 0;
  for (; *text != 0; ++text) {
    const uint8_t c = static_cast<uint8_t>(*text);
    const uint8_t digit = static_cast<uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    value = static_cast<uint8_t>(value << 4 | (digit & 0xF));
  }
  return value;
}

[[noreturn]] void finish(uint8_t status) {
  Registers r;
  r.ax = static_cast<uint16_t>(0x4C00 | status);
  platform::dos::interrupt<0x21>(r);
  __builtin_unreachable();
}

bool write(uint16_t handle, const void* data, uint16_t count) {
  Registers r;
  r.ax = 0x4000;
  r.bx = handle;
  r.cx = count;
  r.dx = platform::dos::offsetOf(data);
  return !platform::dos::interrupt<0x21>(r).carry && r.ax == count;
}

uint8_t screenRows() {
  const Registers font = call10(0x1130);
  return static_cast<uint8_t>(font.dx) != 0 ? static_cast<uint8_t>(font.dx + 1) : 25;
}

[[noreturn]] void clear(uint8_t attribute, uint8_t row) {
  const uint8_t columns = static_cast<uint8_t>(call10(0x0F00).ax >> 8);
  const uint16_t bottomRight = static_cast<uint16_t>((screenRows() - 1) << 8 | (columns - 1));
  call10(0x0600, static_cast<uint16_t>(attribute << 8), 0, bottomRight);
  call10(0x0200, 0, 0, static_cast<uint16_t>(row << 8));
  finish(0);
}

}  // namespace

extern "C" [[noreturn]] void comMain() {
  const uint16_t psp = platform::dos::programSegment();
  tailLength = platform::dos::peekByte(psp, 0x80);
  if (tailLength > 126) tailLength = 126;
  for (uint8_t i = 0; i < tailLength; ++i) tail[i] = platform::dos::peekByte(psp, static_cast<uint16_t>(0x81 + i));
  const char* name = word();
  if (name[0] == '/') {
    if (name[1] == 'M') {
      call10(hex(word()));
    } else if (name[1] == 'L') {
      call10(0x1112, 0x0000);
    } else {
      const uint8_t attribute = hex(word());
      clear(attribute, hex(word()));
    }
    finish(0);
  }
  if (name[0] == 0) finish(2);

  const Registers mode = call10(0x0F00);
  const uint8_t columns = static_cast<uint8_t>(mode.ax >> 8);
  const uint8_t rows = screenRows();
  const Registers cursor = call10(0x0300);
  const uint16_t segment = (mode.ax & 0xFF) == 7 ? 0xB000 : 0xB800;
  const uint16_t size = static_cast<uint16_t>(columns * rows * 2);
  if (size > sizeof cells) finish(2);
  for (uint16_t i = 0; i < size; ++i) cells[i] = platform::dos::peekByte(segment, i);
  const uint16_t words[] = {'S' | 'D' << 8, static_cast<uint16_t>(rows << 8 | columns), cursor.dx,
                            cursor.cx, platform::dos::peekWord(0, 0x1B * 4),
                            platform::dos::peekWord(0, 0x1B * 4 + 2)};
  for (uint8_t i = 0; i < 6; ++i) {
    header[2 * i] = static_cast<uint8_t>(words[i]);
    header[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
  }

  Registers r;
  r.ax = 0x3C00;
  r.dx = platform::dos::offsetOf(name);
  if (platform::dos::interrupt<0x21>(r).carry) finish(1);
  const uint16_t handle = r.ax;
  if (!write(handle, header, sizeof header) || !write(handle, cells, size)) finish(1);
  r = Registers();
  r.ax = 0x3E00;
  r.bx = handle;
  platform::dos::interrupt<0x21>(r);
  finish(0);
}
