// Shared by the implementation files of the in-memory host; never included above the seam and
// not meant for tests (fake_host.h is theirs).
#pragma once
#include <stddef.h>

#include <string_view>

namespace platform::fake {

// Each part of the machine back to its start state; reset runs them all.
void resetScreen();
void resetKeyboard();
void resetBreaks();
void resetFiles();
// A run starts: its DOS view is set up anew over the tree, as a process's is.
void resetRunFiles();
void resetClock();
void resetEnvironment();
void resetTextConvention();
// The terminal of CON, with the screen started on it, as outside a run the test may reach CON.
void resetTerminal();

// A run starts: the screen of the terminal hosts starts on the terminal in memory, which CON's
// rows then show on (the terminal as the test left it: its keys, its size, its answers).
void startRunTerminal();

// The command tail the next run is handed.
void setCommandTail(std::string_view tail);

// Standard output of the run: emptied when a run starts, written by the file services.
void appendStandardOutput(const void* bytes, size_t count);

// Sets the Ctrl-Break notification, as the key itself does on a PC.
void raiseBreak();

// Called by videoFlush: the screen has been made visible; a break waiting for a text arrives.
void screenShown();

// Called by keyboardRead at every wait: what the screen shows then.
void recordKeyWait();

// True when a row of the screen holds the text.
bool screenHolds(std::string_view text);

// True while runProgram runs the program.
bool runGoing();

// Closes every file and device still open when the process ends; returns how many there were.
size_t closeAllHandles();

// Stops the test with the message on standard error: a set-up mistake or a broken contract.
[[noreturn]] void fail(std::string_view message);

}  // namespace platform::fake
