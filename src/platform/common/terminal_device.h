// What the screen model, its renderers and the rows of CON text need of the device they draw on:
// a terminal, or a stream of plain text lines. A host hands its device to startScreen
// (screen_model.h) once at the start of the run; everything drawn then goes out through write.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "platform/common/key_decoder.h"

namespace platform::common {

enum class KeyRead : uint8_t {
  key,     // a key of the PC keyboard
  text,    // a character of the terminal that the PC keyboard has no key for
  broken,  // the wait ended for Ctrl-Break
  ended,   // there are no more keys (the end of standard input without a terminal)
};

struct TypedKey {
  Key key;  // with KeyRead::key
  // A UTF-8 character beyond ASCII: its code point, with KeyRead::key when the PC character set
  // has it, with KeyRead::text otherwise; 0 for other keys.
  uint32_t codePoint;
  uint8_t byte;  // with KeyRead::text and no UTF-8: the byte, one of the terminal's 8-bit set
};

enum class DeviceKind : uint8_t {
  terminal,      // a terminal that places its cursor by escape sequences
  lineTerminal,  // a terminal that cannot place its cursor: plain text lines
  noTerminal,    // plain text lines to a stream, keys from another
};

struct TerminalDevice {
  DeviceKind kind;
  // The device's character set is UTF-8: glyphs go out in UTF-8 and keys beyond ASCII come in so.
  // Asked only where a character beyond ASCII goes out or comes in, as the host may have to load
  // its answer (the locale) first.
  bool (*utf8)();
  // The key that ends the text of CON at the start of a line (a terminal's end-of-input key);
  // 0 for none.
  uint8_t endOfInputKey;
  // Sends all the bytes; output the device refuses is lost and the run goes on.
  void (*write)(const char* bytes, size_t count);
  // The size of the window; false when the device does not tell.
  bool (*size)(unsigned& columns, unsigned& rows);
  // Waits a little for the answer to a cursor-position query that has just been sent; true with
  // the row and column (from 1, as a terminal gives them) when it came.
  bool (*awaitCursorReport)(unsigned& row, unsigned& column);
  // The cells a Unicode character takes: 1 or 2, or 0 for one not to be shown as itself.
  uint8_t (*characterWidth)(uint32_t codePoint);
  // Waits for the next key as the device sends it.
  KeyRead (*readTypedKey)(TypedKey& key);
};

// The device the screen draws on: the one handed over (by startScreen), or until then one that
// shows nothing and gives no key.
void useTerminalDevice(const TerminalDevice& device);
const TerminalDevice& terminalDevice();

// The keys come from a terminal (and the output goes there).
inline bool onTerminal() { return terminalDevice().kind != DeviceKind::noTerminal; }

// ---- The output buffer: bytes for the device, sent when full and by sendOutput ----------------

void put(char c);
void put(const char* text);
void putNumber(unsigned value);
// The glyph of a byte of the PC character set, never a control character: in UTF-8 on a UTF-8
// device, else printable ASCII as itself and every other byte as '?'.
void putGlyph(uint8_t character);
// A Unicode character in UTF-8, one that characterWidth gives a width.
void putUnicode(uint32_t codePoint);
// Sends everything buffered.
void sendOutput();
// Nothing is buffered.
bool outputEmpty();

}  // namespace platform::common
