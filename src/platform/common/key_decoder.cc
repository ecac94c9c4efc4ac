#include "platform/common/key_decoder.h"

#include "platform/characters.h"
#include "platform/common/cp437.h"

namespace platform::common {

namespace {

enum State : uint8_t {
  idle,          // no byte of the key yet
  escape,        // after ESC
  singleShift,   // after ESC O
  control,       // after ESC [: parameters, intermediates, then a final byte
  linuxFunction, // after ESC [ [: the Linux console's F1 to F5 end in A to E
  character,     // inside a UTF-8 character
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

constexpr Key escapeKey = {0x1B, 0x01};

bool finalByte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The step results. All but more end the key and make the decoder ready for the next one.
KeyStep more(KeyDecoder& decoder, State next) {
  decoder.state = next;
  return {KeyProgress::more, {0, 0}, false, 0, false};
}

KeyStep key(KeyDecoder& decoder, Key k, bool byteLeft = false) {
  decoder.state = idle;
  return {KeyProgress::key, k, byteLeft, 0, false};
}

KeyStep extended(KeyDecoder& decoder, unsigned scanCode) {
  return key(decoder, {0, static_cast<uint8_t>(scanCode)});
}

KeyStep nothing(KeyDecoder& decoder, bool byteLeft = false) {
  decoder.state = idle;
  return {KeyProgress::nothing, {0, 0}, byteLeft, 0, false};
}

// The final letters shared by the CSI and SS3 forms of the cursor and function keys.
KeyStep letterKey(KeyDecoder& decoder, uint8_t letter) {
  switch (letter) {
    case 'A': return extended(decoder, 0x48);
    case 'B': return extended(decoder, 0x50);
    case 'C': return extended(decoder, 0x4D);
    case 'D': return extended(decoder, 0x4B);
    case 'E': return extended(decoder, 0x4C);  // the centre key of the keypad
    case 'H': return extended(decoder, 0x47);
    case 'F': return extended(decoder, 0x4F);
    case 'P': return extended(decoder, 0x3B);
    case 'Q': return extended(decoder, 0x3C);
    case 'R': return extended(decoder, 0x3D);
    case 'S': return extended(decoder, 0x3E);
    default: return nothing(decoder);
  }
}

// ESC [ number ~: the editing keys and F1 to F12.
KeyStep tildeKey(KeyDecoder& decoder, unsigned number) {
  switch (number) {
    case 1: case 7: return extended(decoder, 0x47);
    case 2: return extended(decoder, 0x52);
    case 3: return extended(decoder, 0x53);
    case 4: case 8: return extended(decoder, 0x4F);
    case 5: return extended(decoder, 0x49);
    case 6: return extended(decoder, 0x51);
    case 11: case 12: case 13: case 14: case 15: return extended(decoder, 0x3B + (number - 11));
    case 17: case 18: case 19: case 20: case 21: return extended(decoder, 0x40 + (number - 17));
    case 23: return extended(decoder, 0x85);
    case 24: return extended(decoder, 0x86);
    default: return nothing(decoder);
  }
}

// The next byte of a UTF-8 character; inside is false for its first byte.
KeyStep utf8Byte(KeyDecoder& decoder, uint8_t b, bool inside) {
  decoder.bytes[decoder.byteCount++] = b;
  const Utf8Character found = utf8At(decoder.bytes, decoder.byteCount);
  if (found.kind == Utf8::incomplete) return more(decoder, character);
  // A byte that cannot continue the character is the first byte of the next key.
  if (found.kind == Utf8::invalid) return nothing(decoder, inside && (b & 0xC0) != 0x80);
  uint8_t pc = 0;
  KeyStep step = cp437FromGlyph(found.codePoint, pc) ? key(decoder, {pc, 0}) : nothing(decoder);
  step.codePoint = found.codePoint;
  return step;
}

KeyStep firstByte(KeyDecoder& decoder, uint8_t b) {
  switch (b) {
    case 0x1B: return more(decoder, escape);
    case 0x7F: case 0x08: return key(decoder, {8, 0x0E});
    case 0x0D: return key(decoder, {13, 0x1C});
    case 0x0A: return key(decoder, {10, 0x1C});
    case 0x09: return key(decoder, {9, 0x0F});
    case 0x00: return extended(decoder, 0x03);  // Ctrl-@, an extended key on the PC
    case 0x1C: return key(decoder, {0x1C, 0x2B});
    case 0x1D: return key(decoder, {0x1D, 0x1B});
    case 0x1E: return key(decoder, {0x1E, 0x07});
    case 0x1F: return key(decoder, {0x1F, 0x0C});
    default: break;
  }
  if (b < 0x20) return key(decoder, {b, asciiScanCodes[b + 0x40 - 0x20]});  // Ctrl and a letter
  if (b < 0x7F) return key(decoder, {b, asciiScanCodes[b - 0x20]});
  if (!decoder.utf8) return nothing(decoder);
  decoder.byteCount = 0;
  return utf8Byte(decoder, b, false);
}

KeyStep afterEscape(KeyDecoder& decoder, uint8_t b) {
  if (b == '[') {
    decoder.parameters = decoder.firstDone = decoder.privateMarker = decoder.intermediates = false;
    decoder.digits[0] = decoder.digits[1] = 0;
    decoder.parameterCount = 0;
    decoder.first = 0;
    return more(decoder, control);
  }
  if (b == 'O') return more(decoder, singleShift);
  return key(decoder, escapeKey, true);  // ESC alone, and the byte is a key of its own
}

// A byte that cannot belong to a sequence ends it, swallowed, and is left for the next key.
KeyStep controlByte(KeyDecoder& decoder, uint8_t b) {
  if (b >= 0x30 && b <= 0x3F) {
    if (!decoder.parameters) decoder.parameterCount = 1;
    decoder.parameters = true;
    if (b >= '0' && b <= '9') {
      if (!decoder.firstDone && decoder.first < 1000) {
        decoder.first = decoder.first * 10 + static_cast<unsigned>(b - '0');
      }
      uint8_t& digits = decoder.digits[decoder.parameterCount > 1 ? 1 : 0];
      if (decoder.parameterCount <= 2 && digits < 99) ++digits;
    } else if (b == ';') {
      decoder.firstDone = true;
      if (decoder.parameterCount < 99) ++decoder.parameterCount;
    } else {
      decoder.privateMarker = true;
    }
    return more(decoder, control);
  }
  if (b >= 0x20 && b <= 0x2F) {
    decoder.intermediates = true;
    return more(decoder, control);
  }
  if (!finalByte(b)) return nothing(decoder, true);
  if (decoder.privateMarker || decoder.intermediates) return nothing(decoder);
  if (b == '[' && !decoder.parameters) return more(decoder, linuxFunction);
  if (b == '~') return tildeKey(decoder, decoder.first);
  if (b == 'Z') return extended(decoder, 0x0F);  // Shift-Tab
  KeyStep step = letterKey(decoder, b);
  step.cursorReport =
      b == 'R' && decoder.parameterCount == 2 && decoder.digits[0] > 0 && decoder.digits[1] > 0;
  return step;
}

}  // namespace

void startKeys(KeyDecoder& decoder, bool utf8Input) {
  decoder = {};
  decoder.state = idle;
  decoder.utf8 = utf8Input;
}

KeyStep decodeKeyByte(KeyDecoder& decoder, uint8_t b) {
  switch (decoder.state) {
    case escape: return afterEscape(decoder, b);
    case singleShift:
      if (!finalByte(b)) return nothing(decoder, true);
      return letterKey(decoder, b);
    case control: return controlByte(decoder, b);
    case linuxFunction:
      if (b >= 'A' && b <= 'E') return extended(decoder, 0x3Bu + static_cast<unsigned>(b - 'A'));
      return nothing(decoder, !finalByte(b));
    case character: return utf8Byte(decoder, b, true);
    default: return firstByte(decoder, b);
  }
}

KeyStep endKey(KeyDecoder& decoder) {
  if (decoder.state == escape) return key(decoder, escapeKey);
  return nothing(decoder);
}

bool findCursorReport(const uint8_t* bytes, size_t count, CursorReport& report) {
  for (size_t i = 0; i + 6 <= count; ++i) {
    if (bytes[i] != 0x1B || bytes[i + 1] != '[') continue;
    unsigned values[2] = {0, 0};
    unsigned digits[2] = {0, 0};
    int field = 0;
    size_t j = i + 2;
    for (; j < count; ++j) {
      const uint8_t b = bytes[j];
      if (b >= '0' && b <= '9') {
        if (values[field] < 10000) values[field] = values[field] * 10 + static_cast<unsigned>(b - '0');
        ++digits[field];
      } else if (b == ';' && field == 0) {
        field = 1;
      } else {
        break;
      }
    }
    if (j >= count || bytes[j] != 'R' || field != 1 || digits[0] == 0 || digits[1] == 0) continue;
    report = {i, j + 1 - i, values[0], values[1]};
    return true;
  }
  return false;
}

}  // namespace platform::common
