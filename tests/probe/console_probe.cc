// A test program for the console: runs the script of its arguments through the program's console
// and the host's screen and keyboard, then ends the run with status 0.
//
// Each argument is one step:
//   t<bytes>    writes the bytes (writeChar each, so by the character rule)
//   x<hex>      writes the bytes given as pairs of hexadecimal digits
//   f           flush          e   endLine
//   h           highIntensity  l   lowIntensity  (each after a flush)
//   a<hex>      sets currentAttribute (after a flush)
//   m<c>,<r>    moveCursor to column c, row r (1-based)
//   c           writes the cursor place as "<column>,<row>"
//   k<n>        reads n keys with getKey and writes each code followed by a space
//   H / S       hideCursor / showCursor
//   b           beginProgress  p<n>  showProgress(n)
//   g           stores the 256 byte values straight into cells with the current attribute, 64 to
//               a row from column 1 of the cursor's row on, each row followed by CR LF
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "platform/breaks.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "support/console.h"

using morbel::beginProgress;
using morbel::currentAttribute;
using morbel::cursorColumn;
using morbel::cursorRow;
using morbel::endLine;
using morbel::endRun;
using morbel::flush;
using morbel::getKey;
using morbel::hideCursor;
using morbel::highIntensity;
using morbel::initConsole;
using morbel::lowIntensity;
using morbel::moveCursor;
using morbel::ProgressDisplay;
using morbel::setCurrentAttribute;
using morbel::showCursor;
using morbel::showProgress;
using morbel::writeChar;
using morbel::writeNumber;

namespace {

ProgressDisplay progress;  // the field of the last b step

uint8_t hexValue(char digit) {
  if (digit >= '0' && digit <= '9') return static_cast<uint8_t>(digit - '0');
  if (digit >= 'a' && digit <= 'f') return static_cast<uint8_t>(digit - 'a' + 10);
  if (digit >= 'A' && digit <= 'F') return static_cast<uint8_t>(digit - 'A' + 10);
  return 0;
}

uint8_t hexByte(const char* text) {
  return static_cast<uint8_t>(hexValue(text[0]) << 4 | hexValue(text[1]));
}

void glyphGrid() {
  for (unsigned first = 0; first < 256; first += 64) {
    flush();
    uint8_t column = 0;
    uint8_t row = 0;
    platform::videoCursor(column, row);
    for (unsigned value = first; value < first + 64; ++value) {
      platform::videoSetCursor(static_cast<uint8_t>(value - first), row);
      platform::videoWriteCell(static_cast<uint8_t>(value), currentAttribute());
    }
    platform::videoSetCursor(0, row);
    writeChar('\r');
    writeChar('\n');
  }
  flush();
}

void step(const char* argument) {
  const char* rest = argument + 1;
  switch (argument[0]) {
    case 't':
      while (*rest != 0) writeChar(static_cast<uint8_t>(*rest++));
      break;
    case 'x':
      for (size_t i = 0; i + 1 < strlen(rest); i += 2) writeChar(hexByte(rest + i));
      break;
    case 'f': flush(); break;
    case 'e': endLine(); break;
    // The console gives pending characters the attribute current when they are placed, so the
    // attribute steps place what was written before them first.
    case 'h': flush(); highIntensity(); break;
    case 'l': flush(); lowIntensity(); break;
    case 'a': flush(); setCurrentAttribute(hexByte(rest)); break;
    case 'm': {
      char* comma = nullptr;
      const long column = strtol(rest, &comma, 10);
      const long row = comma != nullptr && *comma == ',' ? strtol(comma + 1, nullptr, 10) : 0;
      moveCursor(static_cast<int>(column), static_cast<int>(row));
      break;
    }
    case 'c': {
      flush();
      const uint8_t column = cursorColumn();
      const uint8_t row = cursorRow();
      writeNumber(column, 0);
      writeChar(',');
      writeNumber(row, 0);
      break;
    }
    case 'k':
      for (long n = strtol(rest, nullptr, 10); n > 0; --n) {
        flush();
        writeNumber(getKey(), 0);
        writeChar(' ');
      }
      break;
    case 'H': hideCursor(); break;
    case 'S': showCursor(); break;
    case 'b': progress = beginProgress(); break;
    case 'p': showProgress(progress, static_cast<int32_t>(strtol(rest, nullptr, 10))); break;
    case 'g': glyphGrid(); break;
    default: break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  initConsole();
  for (int i = 1; i < argc; ++i) step(argv[i]);
  endRun(0);
}
