// The text screen and the keyboard of the host seam on Linux.
//
// With a controlling terminal
// ---------------------------
// The screen is the controlling terminal, opened as /dev/tty for output and keys; standard output
// and standard input are left alone, so redirecting them changes nothing on the screen. The
// terminal is switched to single-key input without echo; Enter gives CR, the interrupt key stays
// the interrupt key (it is Ctrl-Break here), and the suspend, quit, literal-next and flow-control
// keys become ordinary keys as on the PC. Output is not post-processed, so LF moves one row down
// and keeps the column. restoreConsole puts the terminal modes back and resets the drawing
// attributes; it leaves the cursor's visibility as the run last set it.
//
// The screen is kept as a model of cells (character and attribute, or unknown where the run has
// not written) together with a model of the real terminal: its cursor and its pen (the attribute
// it draws with). A cell is sent only when it changes, so rewriting a figure that stayed the same
// sends nothing. The real cursor follows the model lazily, by relative moves only (CR, LF, and
// CSI A/C/D), when something must be drawn and at every flush. After a glyph in the last column
// the terminal holds a deferred wrap; the real column then counts as uncertain and the next move
// starts with CR, so the terminal's own wrap never shows through: the model alone decides where
// the next character goes. A scroll is an LF on the last row with the pen in the scrolling
// attribute (and an erase of the new line when its background is not black).
//
// The start position comes from a cursor-position query. Keys that arrive while waiting for its
// answer stay in the keyboard buffer. When no answer comes (200 ms without any input), the cursor
// is taken to be in column 0 of the last row: the column is made certain by a CR before the first
// move, and as the real row can only be higher than assumed, downward moves by LF still reach a
// fresh line each time; lines scrolled in then count as unknown and are drawn in full.
//
// Attribute 07h is the terminal's default colours; bit 3 shows as bold, and for colours other
// than the default also as the bright foreground colours; the background takes the eight normal
// colours; the blink bit is not shown. Each byte shows as its glyph of the PC character set in
// UTF-8 when the locale's character set is UTF-8, else printable ASCII shows as itself and every
// other byte as '?'. No byte of a cell ever reaches the terminal as a control character.
//
// Without a controlling terminal (a pipeline, a scheduled job, a new session)
// ---------------------------------------------------------------------------
// Output goes to standard error as plain text for a log or a screen reader, with no escape
// sequences at all, and keys come from standard input. The same cell model is kept, starting with
// the cursor in column 0 of the last row, so that the cursor leaves a line downwards (by LF or
// wrap) only by scrolling it up. A screen line is written out, with its trailing blanks removed
// and a "\n", when it scrolls up; until then in-place rewrites only change the model, so a
// progress figure shows only in its final form.
// Before a key wait and at a bell the line is written up to the cursor, so that a prompt and its
// bell (a BEL byte) are on standard error before the wait; the rest of that line follows when the
// line is left. A line that has been written out is not written again: a later change to it (after
// the cursor moved back up into it) does not show. At the end the unfinished line is written out.
// Glyphs are written as on the terminal, and BEL and the line ends are the only control bytes.
// The end of standard input acts as Ctrl-Break, so that a prompt can never wait for ever.
//
// Keys (both cases): an extended key gives character 0 and its PC scan code; the terminal's
// sequences for the cursor, editing and function keys are decoded, other sequences are swallowed
// whole; a UTF-8 character gives its byte of the PC character set where it has one, else nothing.
// Ctrl-Break is SIGINT (the terminal's interrupt key or a kill): its handler only sets the flag,
// and a key wait that it interrupts returns both codes 0.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <initializer_list>

#include "platform/breaks.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/posix/host.h"

namespace platform {

namespace {

// The PC character set: the Unicode character that shows each byte. Byte 00h shows as a space.
constexpr uint16_t glyphs[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The PC scan codes of the printable ASCII characters (20h to 7Eh) on the US keyboard.
constexpr uint8_t asciiScanCodes[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,
};

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to ANSI colour numbers.
constexpr uint8_t ansiColours[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr uint8_t defaultColumns = 80;
constexpr uint8_t defaultRows = 25;
constexpr uint16_t startShape = 0x0607;
constexpr uint16_t hiddenBit = 0x2000;
constexpr int answerWaitMs = 200;  // for the answer to the cursor-position query
constexpr int sequenceWaitMs = 50;  // for the next byte of a key's sequence

enum class Mode : uint8_t { none, terminal, plain };
Mode mode = Mode::none;

int terminalFd = -1;
int outputFd = 2;
int keyFd = 0;
termios savedModes;
volatile sig_atomic_t modesChanged = 0;
volatile sig_atomic_t restored = 0;
volatile sig_atomic_t breakFlag = 0;
struct sigaction previousInterrupt;
bool interruptInstalled = false;
bool utf8 = false;

// ---- Output buffer -------------------------------------------------------------------------

char output[4096];
size_t outputCount = 0;

void writeAll(int fd, const char* data, size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, data, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd ready{fd, POLLOUT, 0};
        ::poll(&ready, 1, -1);
        continue;
      }
      return;  // a screen that cannot be written to loses the output; the run goes on
    }
    data += written;
    count -= static_cast<size_t>(written);
  }
}

void sendBuffered() {
  const size_t count = outputCount;
  outputCount = 0;
  if (count > 0) writeAll(outputFd, output, count);
}

void put(char c) {
  if (outputCount == sizeof output) sendBuffered();
  output[outputCount++] = c;
}

void put(const char* text) {
  while (*text != 0) put(*text++);
}

void putNumber(unsigned value) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) put(digits[--count]);
}

void putByte(unsigned value) { put(static_cast<char>(static_cast<unsigned char>(value))); }

// The glyph of a byte of the PC character set, never a control character.
void putGlyph(uint8_t character) {
  const unsigned code = glyphs[character];
  if (code < 0x80) {
    putByte(code);
  } else if (!utf8) {
    put('?');
  } else if (code < 0x800) {
    putByte(0xC0 | (code >> 6));
    putByte(0x80 | (code & 0x3F));
  } else {
    putByte(0xE0 | (code >> 12));
    putByte(0x80 | ((code >> 6) & 0x3F));
    putByte(0x80 | (code & 0x3F));
  }
}

// ---- Screen model --------------------------------------------------------------------------

struct Cell {
  uint8_t character;
  uint8_t attribute;
  bool known;  // false where the run has not written
};

uint8_t columns = defaultColumns;
uint8_t rows = defaultRows;
Cell cells[255][255];  // [row][column]
uint8_t cursorColumn = 0;
uint8_t cursorRow = 0;
uint16_t cursorShape = startShape;

// The real terminal.
uint8_t realColumn = 0;
uint8_t realRow = 0;
bool columnUncertain = true;  // after a glyph in the last column, or before the start is known
bool startKnown = false;      // the terminal told the start position
int pen = -1;                 // the attribute the terminal draws with; -1 before the first
int cursorShown = -1;         // the visibility last sent; -1 before the first

// Without a terminal: per row, how many columns went out already and whether the row is done.
uint8_t writtenUpTo[255];
bool rowDone[255];

bool blank(const Cell& cell) {
  return !cell.known || cell.character == 0x00 || cell.character == 0x20;
}

// The row's length without its trailing blanks.
uint8_t contentEnd(uint8_t row) {
  uint8_t end = columns;
  while (end > 0 && blank(cells[row][end - 1])) --end;
  return end;
}

void putCsi(unsigned count, char final) {
  put("\x1b[");
  if (count != 1) putNumber(count);
  put(final);
}

void moveRealCursor(uint8_t column, uint8_t row) {
  if (columnUncertain) {
    put('\r');
    realColumn = 0;
    columnUncertain = false;
  }
  if (row > realRow) {
    for (unsigned i = realRow; i < row; ++i) put('\n');
  } else if (row < realRow) {
    putCsi(static_cast<unsigned>(realRow - row), 'A');
  }
  realRow = row;
  if (column == realColumn) return;
  if (column == 0) {
    put('\r');
  } else if (column > realColumn) {
    putCsi(static_cast<unsigned>(column - realColumn), 'C');
  } else {
    putCsi(static_cast<unsigned>(realColumn - column), 'D');
  }
  realColumn = column;
}

void setPen(uint8_t attribute) {
  attribute &= 0x7F;
  if (pen == attribute) return;
  pen = attribute;
  put("\x1b[0");
  const bool intense = (attribute & 0x08) != 0;
  if (intense) put(";1");
  if ((attribute & 0x77) != 0x07) {
    put(';');
    putNumber((intense ? 90u : 30u) + ansiColours[attribute & 0x07]);
    put(';');
    putNumber(40u + ansiColours[(attribute >> 4) & 0x07]);
  }
  put('m');
}

// Writes the cells of a row from the part already written out up to end (exclusive).
void writeRowPart(uint8_t row, uint8_t end) {
  for (uint8_t column = writtenUpTo[row]; column < end; ++column) {
    const Cell& cell = cells[row][column];
    putGlyph(cell.known ? cell.character : 0x20);
  }
  if (end > writtenUpTo[row]) writtenUpTo[row] = end;
}

void finishRow(uint8_t row) {
  if (rowDone[row]) return;
  writeRowPart(row, contentEnd(row));
  put('\n');
  rowDone[row] = true;
}

// Without a terminal: the line under the cursor up to the cursor, and out to standard error.
void writeLineSoFar() {
  if (!rowDone[cursorRow]) writeRowPart(cursorRow, cursorColumn);
  sendBuffered();
}

// ---- Keyboard ------------------------------------------------------------------------------

constexpr int timedOut = -1;
constexpr int keysEnded = -2;
constexpr int breakArrived = -3;

uint8_t input[512];
size_t inputStart = 0;
size_t inputEnd = 0;

// Waits up to timeoutMs (for ever when negative) for bytes from the keyboard and adds them to
// the input buffer. Returns 0 when some came, else timedOut, keysEnded or breakArrived.
int fillInput(int timeoutMs) {
  if (inputStart == inputEnd) inputStart = inputEnd = 0;
  if (inputEnd == sizeof input && inputStart > 0) {
    memmove(input, input + inputStart, inputEnd - inputStart);
    inputEnd -= inputStart;
    inputStart = 0;
  }
  if (inputEnd == sizeof input) return 0;
  sigset_t interrupt;
  sigset_t previous;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  for (;;) {
    // SIGINT stays blocked from the test of the flag until ppoll waits, so that a break arriving
    // in between still ends the wait.
    sigprocmask(SIG_BLOCK, &interrupt, &previous);
    if (breakFlag) {
      sigprocmask(SIG_SETMASK, &previous, nullptr);
      return breakArrived;
    }
    pollfd ready{keyFd, POLLIN, 0};
    const timespec wait{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
    const int count = ::ppoll(&ready, 1, timeoutMs < 0 ? nullptr : &wait, &previous);
    const int error = errno;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (count < 0) {
      if (error == EINTR || error == EAGAIN) continue;
      return keysEnded;
    }
    if (count == 0) return timedOut;
    const ssize_t got = ::read(keyFd, input + inputEnd, sizeof input - inputEnd);
    if (got > 0) {
      inputEnd += static_cast<size_t>(got);
      return 0;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return keysEnded;
  }
}

int readByte(int timeoutMs) {
  while (inputStart == inputEnd) {
    if (const int result = fillInput(timeoutMs); result < 0) return result;
  }
  return input[inputStart++];
}

void unreadByte() { --inputStart; }

struct Key {
  uint8_t character;
  uint8_t scanCode;
};

enum class Decoded : uint8_t { key, nothing, stopped };

Decoded extended(Key& key, uint8_t scanCode) {
  key = {0, scanCode};
  return Decoded::key;
}

// The final letters shared by the CSI and SS3 forms of the cursor and function keys.
Decoded letterKey(int final, Key& key) {
  switch (final) {
    case 'A': return extended(key, 0x48);
    case 'B': return extended(key, 0x50);
    case 'C': return extended(key, 0x4D);
    case 'D': return extended(key, 0x4B);
    case 'E': return extended(key, 0x4C);  // the centre key of the keypad
    case 'H': return extended(key, 0x47);
    case 'F': return extended(key, 0x4F);
    case 'P': return extended(key, 0x3B);
    case 'Q': return extended(key, 0x3C);
    case 'R': return extended(key, 0x3D);
    case 'S': return extended(key, 0x3E);
    default: return Decoded::nothing;
  }
}

Decoded tildeKey(unsigned number, Key& key) {
  switch (number) {
    case 1: case 7: return extended(key, 0x47);
    case 2: return extended(key, 0x52);
    case 3: return extended(key, 0x53);
    case 4: case 8: return extended(key, 0x4F);
    case 5: return extended(key, 0x49);
    case 6: return extended(key, 0x51);
    case 11: case 12: case 13: case 14: case 15:
      return extended(key, static_cast<uint8_t>(0x3B + (number - 11)));
    case 17: case 18: case 19: case 20: case 21:
      return extended(key, static_cast<uint8_t>(0x40 + (number - 17)));
    case 23: return extended(key, 0x85);
    case 24: return extended(key, 0x86);
    default: return Decoded::nothing;
  }
}

// After ESC [: parameters, intermediates, a final byte. Anything cut off or not understood is
// swallowed; a byte that cannot belong to the sequence is left for the next key.
Decoded controlSequence(Key& key) {
  unsigned first = 0;
  bool firstDone = false;
  bool parameters = false;
  bool privateMarker = false;
  bool intermediates = false;
  int final = 0;
  for (;;) {
    const int b = readByte(sequenceWaitMs);
    if (b == breakArrived) return Decoded::stopped;
    if (b < 0) return Decoded::nothing;
    if (b >= 0x30 && b <= 0x3F) {
      parameters = true;
      if (b >= '0' && b <= '9') {
        if (!firstDone && first < 1000) first = first * 10 + static_cast<unsigned>(b - '0');
      } else if (b == ';') {
        firstDone = true;
      } else {
        privateMarker = true;
      }
    } else if (b >= 0x20 && b <= 0x2F) {
      intermediates = true;
    } else if (b >= 0x40 && b <= 0x7E) {
      final = b;
      break;
    } else {
      unreadByte();
      return Decoded::nothing;
    }
  }
  if (privateMarker || intermediates) return Decoded::nothing;
  if (final == '[' && !parameters) {  // the Linux console's F1 to F5: ESC [ [ A to E
    const int letter = readByte(sequenceWaitMs);
    if (letter == breakArrived) return Decoded::stopped;
    if (letter >= 'A' && letter <= 'E') return extended(key, static_cast<uint8_t>(0x3B + (letter - 'A')));
    if (letter >= 0 && (letter < 0x40 || letter > 0x7E)) unreadByte();
    return Decoded::nothing;
  }
  if (final == '~') return tildeKey(first, key);
  if (final == 'Z') return extended(key, 0x0F);  // Shift-Tab
  return letterKey(final, key);
}

Decoded afterEscape(Key& key) {
  const int next = readByte(sequenceWaitMs);
  if (next == breakArrived) return Decoded::stopped;
  if (next == '[') return controlSequence(key);
  if (next == 'O') {
    const int final = readByte(sequenceWaitMs);
    if (final == breakArrived) return Decoded::stopped;
    if (final < 0) return Decoded::nothing;
    if (final < 0x40 || final > 0x7E) {
      unreadByte();
      return Decoded::nothing;
    }
    return letterKey(final, key);
  }
  if (next >= 0) unreadByte();  // ESC alone, and the next byte is a key of its own
  key = {27, 0x01};
  return Decoded::key;
}

Decoded utf8Character(int lead, Key& key) {
  int more = 0;
  unsigned code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    code = static_cast<unsigned>(lead & 0x1F);
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    code = static_cast<unsigned>(lead & 0x0F);
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    code = static_cast<unsigned>(lead & 0x07);
  } else {
    return Decoded::nothing;
  }
  for (int i = 0; i < more; ++i) {
    const int b = readByte(sequenceWaitMs);
    if (b == breakArrived) return Decoded::stopped;
    if (b < 0) return Decoded::nothing;
    if ((b & 0xC0) != 0x80) {
      unreadByte();
      return Decoded::nothing;
    }
    code = code << 6 | static_cast<unsigned>(b & 0x3F);
  }
  for (unsigned c = 0x80; c <= 0xFF; ++c) {
    if (glyphs[c] == code) {
      key = {static_cast<uint8_t>(c), 0};
      return Decoded::key;
    }
  }
  return Decoded::nothing;
}

Decoded decodeKey(int b, Key& key) {
  switch (b) {
    case 0x1B: return afterEscape(key);
    case 0x7F: case 0x08: key = {8, 0x0E}; return Decoded::key;
    case 0x0D: key = {13, 0x1C}; return Decoded::key;
    case 0x0A: key = {10, 0x1C}; return Decoded::key;
    case 0x09: key = {9, 0x0F}; return Decoded::key;
    case 0x00: return extended(key, 0x03);  // Ctrl-@, an extended key on the PC
    case 0x1C: key = {0x1C, 0x2B}; return Decoded::key;
    case 0x1D: key = {0x1D, 0x1B}; return Decoded::key;
    case 0x1E: key = {0x1E, 0x07}; return Decoded::key;
    case 0x1F: key = {0x1F, 0x0C}; return Decoded::key;
    default: break;
  }
  if (b < 0x20) {  // Ctrl and a letter: the letter's scan code
    key = {static_cast<uint8_t>(b), asciiScanCodes[b + 0x40 - 0x20]};
    return Decoded::key;
  }
  if (b < 0x7F) {
    key = {static_cast<uint8_t>(b), asciiScanCodes[b - 0x20]};
    return Decoded::key;
  }
  if (!utf8) return Decoded::nothing;
  return utf8Character(b, key);
}

// ---- Start and end -------------------------------------------------------------------------

// The character set of the locale, read from the name the environment gives it, as the C
// library would choose it (LC_ALL, then LC_CTYPE, then LANG): loading the locale itself costs
// more than the rest of a tagline run.
bool localeIsUtf8() {
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    name = getenv(variable);
    if (name != nullptr && name[0] != 0) break;
    name = nullptr;
  }
  if (name == nullptr) return false;
  const char* codeset = strchr(name, '.');
  if (codeset == nullptr) return false;
  ++codeset;
  return strncasecmp(codeset, "UTF-8", 5) == 0 || strncasecmp(codeset, "utf8", 4) == 0;
}

uint8_t clampSize(unsigned value, uint8_t fallback) {
  if (value == 0) return fallback;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

void onInterrupt(int) { breakFlag = 1; }

void onEndSignal(int number) {
  const int error = errno;
  posix::restoreConsole();
  errno = error;
  ::raise(number);  // SA_RESETHAND has put the default action back: the process ends with it
}

void installHandlers() {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = onInterrupt;
  action.sa_flags = 0;  // no SA_RESTART: a key wait returns for the break
  interruptInstalled = sigaction(SIGINT, &action, &previousInterrupt) == 0;

  action.sa_handler = onEndSignal;
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  for (const int number : {SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction before;
    if (sigaction(number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    sigaction(number, &action, nullptr);
  }
}

// Finds the answer ESC [ row ; column R in the input buffer, takes it out and sets the cursor.
bool takeCursorReport() {
  for (size_t i = inputStart; i + 6 <= inputEnd; ++i) {
    if (input[i] != 0x1B || input[i + 1] != '[') continue;
    unsigned values[2] = {0, 0};
    unsigned digits[2] = {0, 0};
    int field = 0;
    size_t j = i + 2;
    for (; j < inputEnd; ++j) {
      const uint8_t b = input[j];
      if (b >= '0' && b <= '9') {
        if (values[field] < 10000) values[field] = values[field] * 10 + static_cast<unsigned>(b - '0');
        ++digits[field];
      } else if (b == ';' && field == 0) {
        field = 1;
      } else {
        break;
      }
    }
    if (j >= inputEnd || input[j] != 'R' || field != 1 || digits[0] == 0 || digits[1] == 0) continue;
    memmove(input + i, input + j + 1, inputEnd - (j + 1));
    inputEnd -= j + 1 - i;
    const unsigned row = values[0] < 1 ? 1 : (values[0] > rows ? rows : values[0]);
    const unsigned column = values[1] < 1 ? 1 : (values[1] > columns ? columns : values[1]);
    cursorRow = realRow = static_cast<uint8_t>(row - 1);
    cursorColumn = realColumn = static_cast<uint8_t>(column - 1);
    columnUncertain = false;
    startKnown = true;
    return true;
  }
  return false;
}

void findStartPosition() {
  put("\x1b[6n");
  sendBuffered();
  for (int round = 0; round < 64; ++round) {
    if (fillInput(answerWaitMs) < 0) break;
    if (takeCursorReport()) return;
  }
  cursorRow = realRow = static_cast<uint8_t>(rows - 1);
  cursorColumn = realColumn = 0;
  columnUncertain = true;
}

bool startTerminal() {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  if (tcgetattr(fd, &savedModes) != 0) {
    ::close(fd);
    return false;
  }
  terminalFd = outputFd = keyFd = fd;
  mode = Mode::terminal;  // from here on a signal that ends the run puts the terminal back
  termios modes = savedModes;
  modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL));
  modes.c_lflag |= ISIG | NOFLSH;  // output already written is not thrown away at a break
  modes.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP));
  modes.c_oflag &= static_cast<tcflag_t>(~OPOST);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  modes.c_cc[VLNEXT] = _POSIX_VDISABLE;
#ifdef VDSUSP
  modes.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  modesChanged = 1;
  tcsetattr(fd, TCSANOW, &modes);

  winsize size;
  if (ioctl(fd, TIOCGWINSZ, &size) == 0) {
    columns = clampSize(size.ws_col, defaultColumns);
    rows = clampSize(size.ws_row, defaultRows);
  }
  findStartPosition();
  return true;
}

void startPlain() {
  outputFd = 2;
  keyFd = 0;
  cursorRow = static_cast<uint8_t>(rows - 1);
  cursorColumn = 0;
  for (uint8_t row = 0; row < rows; ++row) rowDone[row] = row != cursorRow;
  mode = Mode::plain;
}

// What restoreConsole puts back, once.
void putBack() {
  if (mode == Mode::none || restored) return;
  restored = 1;
  if (mode == Mode::terminal) {
    moveRealCursor(cursorColumn, cursorRow);
    put("\x1b[0m");
    sendBuffered();
    if (modesChanged) {
      while (tcsetattr(terminalFd, TCSADRAIN, &savedModes) != 0 && errno == EINTR) {
      }
    }
  } else {
    for (uint8_t row = 0; row < rows; ++row) {
      if (!rowDone[row] && (contentEnd(row) > 0 || writtenUpTo[row] > 0)) finishRow(row);
    }
    sendBuffered();
  }
  if (interruptInstalled) sigaction(SIGINT, &previousInterrupt, nullptr);
}

}  // namespace

void videoStart() {
  utf8 = localeIsUtf8();
  installHandlers();
  if (!startTerminal()) startPlain();
}

uint8_t videoColumns() { return columns; }
uint8_t videoRows() { return rows; }

uint8_t videoAttributeAtCursor() { return 0x07; }  // a terminal cannot tell it

void videoCursor(uint8_t& column, uint8_t& row) {
  column = cursorColumn;
  row = cursorRow;
}

void videoSetCursor(uint8_t column, uint8_t row) {
  if (column >= columns) column = static_cast<uint8_t>(columns - 1);
  if (row >= rows) row = static_cast<uint8_t>(rows - 1);
  cursorColumn = column;
  cursorRow = row;
}

void videoWriteCell(uint8_t character, uint8_t attribute) {
  Cell& cell = cells[cursorRow][cursorColumn];
  if (cell.known && cell.character == character && ((cell.attribute ^ attribute) & 0x7F) == 0) return;
  cell = {character, attribute, true};
  if (mode != Mode::terminal) return;
  moveRealCursor(cursorColumn, cursorRow);
  setPen(attribute);
  putGlyph(character);
  if (realColumn + 1 >= columns) {
    columnUncertain = true;  // the terminal's deferred wrap: the next move starts with CR
  } else {
    ++realColumn;
  }
}

void videoScrollUp(uint8_t attribute) {
  const uint8_t last = static_cast<uint8_t>(rows - 1);
  if (mode == Mode::plain) {
    for (uint8_t row = 0; row < rows; ++row) finishRow(row);
    memmove(writtenUpTo, writtenUpTo + 1, last);
    memmove(rowDone, rowDone + 1, last);
    writtenUpTo[last] = 0;
    rowDone[last] = false;
  }
  memmove(cells, cells + 1, sizeof cells[0] * last);
  // Without the terminal's answer about the start position the real cursor may stand higher
  // than assumed, so that an LF on the assumed last row does not scroll: what the new line
  // holds is then not known.
  for (uint8_t column = 0; column < columns; ++column) {
    cells[last][column] = {0x20, attribute, startKnown || mode == Mode::plain};
  }
  if (mode != Mode::terminal) return;
  moveRealCursor(columnUncertain ? uint8_t{0} : realColumn, last);
  setPen(attribute);
  put('\n');
  if ((attribute & 0x70) != 0) put("\x1b[2K");  // the new line in the background colour
}

void videoBell() {
  if (mode == Mode::terminal) moveRealCursor(cursorColumn, cursorRow);
  if (mode == Mode::plain) writeLineSoFar();
  put('\a');
  sendBuffered();
}

uint16_t videoCursorShape() { return cursorShape; }

void videoSetCursorShape(uint16_t shape) {
  cursorShape = shape;
  if (mode != Mode::terminal) return;
  const int shown = (shape & hiddenBit) == 0 ? 1 : 0;
  if (shown == cursorShown) return;
  cursorShown = shown;
  put(shown != 0 ? "\x1b[?25h" : "\x1b[?25l");
}

void videoFlush() {
  if (mode == Mode::terminal) moveRealCursor(cursorColumn, cursorRow);
  sendBuffered();
}

void keyboardRead(uint8_t& character, uint8_t& scanCode) {
  character = 0;
  scanCode = 0;
  if (mode == Mode::plain) {
    writeLineSoFar();
  } else {
    videoFlush();
  }
  for (;;) {
    const int b = readByte(-1);
    if (b < 0) {
      if (b == keysEnded) breakFlag = 1;  // the end of the keys acts as Ctrl-Break
      return;
    }
    Key key{0, 0};
    switch (decodeKey(b, key)) {
      case Decoded::key:
        character = key.character;
        scanCode = key.scanCode;
        return;
      case Decoded::stopped:
        return;
      case Decoded::nothing:
        break;
    }
  }
}

void keyboardDiscard() {
  inputStart = inputEnd = 0;
  if (mode == Mode::terminal) tcflush(terminalFd, TCIFLUSH);
}

bool breakRequested() { return breakFlag != 0; }
void clearBreakRequest() { breakFlag = 0; }

namespace posix {

void restoreConsole() {
  // A signal that ends the run waits until this is done instead of cutting it short.
  sigset_t endSignals;
  sigset_t previous;
  sigemptyset(&endSignals);
  for (const int number : {SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&endSignals, number);
  sigprocmask(SIG_BLOCK, &endSignals, &previous);
  putBack();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace posix

}  // namespace platform
