// The console: the text screen and the keyboard for the whole run. Every message, prompt, echoed
// answer and progress figure goes through here, never through standard output or standard input.
//
// Columns and rows count from 1 at the top-left corner. Output is collected and reaches the
// screen at the latest at the next flush (and so at every endLine); each flush, and the end of
// each getKey, runs the break test, which ends the run with "^C" and status 255 after Ctrl-Break.
#pragma once
#include <stdint.h>

#include "support/str.h"

namespace morbel {

// Starts the console for a run, before anything else of the program: the screen's size, the
// attribute under the cursor, and nothing pending (no output, no scan code, no break request).
void initConsole();
// The same for a run whose product goes to standard output: the host takes over nothing of the
// terminal, and what the console shows goes out as plain lines where the host sends its
// messages (platform::videoStartPlain).
void initPlainConsole();

void writeText(const Str& text);
void writeChar(uint8_t c);
// The decimal form of value, padded on the left with spaces to width.
void writeNumber(int32_t value, uint8_t width);
// The decimal form of a count, with no padding.
void writeCount(uint64_t count);
// CR LF, then flush.
void endLine();
// Sends the pending characters to the screen by the character rule, then runs the break test.
void flush();

// The attribute given to every character written and every blank line scrolled in.
uint8_t currentAttribute();
void setCurrentAttribute(uint8_t attribute);
// currentAttribute with the intensity bit (08h) set, or cleared.
void highIntensity();
void lowIntensity();

// Waits for a key without echo. An extended key gives 0, and its scan code at the next call.
// Ctrl-Break at the wait gives 3, and the break test then ends the run.
uint8_t getKey();

uint8_t cursorColumn();
uint8_t cursorRow();
// Puts the cursor there; does nothing when either lies outside the screen.
void moveCursor(int column, int row);

void hideCursor();
void showCursor();

// The in-place percentage field of the import and the export: the remembered screen place of its
// three-character number, followed on screen by "% complete".
struct ProgressDisplay {
  uint8_t column = 1;
  uint8_t row = 1;
};

// Sends what is pending, writes "   % complete" and returns the place of its three spaces.
ProgressDisplay beginProgress();
// Writes the percentage right-aligned in three positions at the field's place.
void showProgress(const ProgressDisplay& field, int32_t percentage);

// Ends the run after Ctrl-Break, if one is pending ("^C", a new line, status 255). Besides flush
// and getKey, long file reads run it too, so that no input can make a run unbreakable.
void breakTest();

// Sends the pending characters to the screen without the break test.
void sendOutput();

// Ends the run with the status: pending output is sent, the break handling and the terminal are
// put back. Never returns.
[[noreturn]] void endRun(uint8_t status);

}  // namespace morbel
