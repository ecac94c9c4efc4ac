// The keys of a terminal as a PC keyboard gives them. A terminal sends a key as a byte or as a
// sequence of bytes (ESC [ ... for the cursor, editing and function keys, UTF-8 for a character
// beyond ASCII); the program wants the character code and scan code of the PC key. Plain logic,
// no host services: the host feeds the bytes one at a time as they come and tells the decoder
// when the next byte of a sequence has not come in time.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::common {

// A key as the PC keyboard BIOS gives it. A character code of 0 marks an extended key, which is
// told by its scan code alone.
struct Key {
  uint8_t character;
  uint8_t scanCode;
};

enum class KeyProgress : uint8_t {
  more,     // the bytes so far begin a sequence: the next byte is wanted
  key,      // the bytes so far are a key
  nothing,  // the bytes so far are swallowed: a sequence not understood, or a character that the
            // PC character set does not have
};

// What one byte did to the key being decoded.
struct KeyStep {
  KeyProgress progress;
  Key key;        // with KeyProgress::key
  bool byteLeft;  // the byte given is not part of the key or of what was swallowed: it is the
                  // first byte of the next key and must be given again
  // With utf8, a well-formed UTF-8 character beyond ASCII ended here: its code point, whether
  // the PC character set has it (KeyProgress::key) or not (KeyProgress::nothing); else 0.
  uint32_t codePoint;
  // The sequence had the form of the answer to a cursor-position query, ESC [ digits ; digits R.
  // Terminals send some modified F3 keys in the same form; the key is F3.
  bool cursorReport;
};

// The decoder's state between the bytes of one key. After a key or nothing it is ready for the
// first byte of the next key.
struct KeyDecoder {
  uint8_t state;
  bool utf8;             // bytes from 80h on are UTF-8; otherwise each is swallowed
  bool parameters;       // a control sequence: parameter bytes seen
  bool firstDone;        // the first parameter ended (by ';')
  bool privateMarker;    // a parameter byte other than a digit or ';' seen
  bool intermediates;    // intermediate bytes (20h-2Fh) seen
  uint8_t digits[2];     // digits seen in the first two parameters, held under 100
  uint8_t parameterCount;  // parameters begun, held under 100
  unsigned first;        // the first parameter's value, held under 10000
  uint8_t bytes[4];      // a UTF-8 character: its bytes so far
  uint8_t byteCount;
};

// Makes the decoder ready for the first byte of a key. With utf8, bytes from 80h on are read as
// UTF-8 characters, each giving its byte of the PC character set where it has one; a byte that
// begins no well-formed character is swallowed.
void startKeys(KeyDecoder& decoder, bool utf8);

// Decodes the next byte of the terminal's input.
KeyStep decodeKeyByte(KeyDecoder& decoder, uint8_t byte);

// Ends the key being decoded: the next byte did not come in time (or the input has ended). A
// lone ESC is the Escape key; a sequence cut off is swallowed. Gives KeyProgress::nothing when no
// key was begun.
KeyStep endKey(KeyDecoder& decoder);

// The terminal's answer to a cursor-position query, ESC [ row ; column R, found among other
// input. Row and column count from 1 as the terminal gives them; values from 10000 on are held
// below 100000.
struct CursorReport {
  size_t start;   // where the answer begins in the bytes searched
  size_t length;  // its length in bytes
  unsigned row;
  unsigned column;
};

// Finds the first complete answer to a cursor-position query in bytes[0..count), so that it can
// be taken out and the keys typed around it left. Returns false when there is none.
bool findCursorReport(const uint8_t* bytes, size_t count, CursorReport& report);

}  // namespace platform::common
