// The device of the Linux console: which device it is, its modes, and putting it back as the
// run found it. The screen (common/screen_model.h) draws on it and the keyboard reads from it.
//
// With a controlling terminal the console is that terminal, opened as /dev/tty for output and
// keys; standard output and standard input are left alone, so redirecting them changes nothing on
// the screen. A terminal that cannot place its cursor (TERM unset, empty or "dumb") is given the
// plain text lines that are written without a terminal, its keys read as on any terminal.
// Without one (a pipeline, a scheduled job, a new session) output goes to standard error as
// plain text and keys come from standard input.
//
// Shared by the Linux implementation files of the console; never included above the seam.
#pragma once
#include <stdint.h>

#include "platform/common/terminal_device.h"

namespace platform::linux_host {

// Installs the break handlers and opens the controlling terminal, switching it to single-key input without echo. Returns the device the console works
// on.
const common::TerminalDevice& openConsole();
// The console of a run whose product goes to standard output: plain text lines to standard
// error, no terminal opened, no key read, the break left to the host's default (such a run
// writes no file that an end could leave half done).
const common::TerminalDevice& openPlainConsole();

// The locale's character set is UTF-8: glyphs go out in UTF-8 and keys beyond ASCII come in so
// (localeIsUtf8, asked when first needed).
bool consoleUtf8();

// The descriptor the keys come from.
int keyDescriptor();

// Throws away the keys typed but not yet read by the program from the terminal.
void discardTerminalInput();

// Puts the terminal back as the run found it; safe to call more than once and from a signal
// handler (putConsoleBack(true)).
void restoreConsole();

// Puts the terminal back as the run found it, once. At the normal end
// of the run (awaitLateAnswer) an answer to the cursor-position query that has not come yet is
// waited for a little and dropped, so that it cannot reach the shell as typed text; an end by a
// signal puts back at once.
void putConsoleBack(bool awaitLateAnswer);

// The console is writing, reading keys or being put back: no work for a job-control signal now.
bool consoleBusy();

// The keyboard reads the terminal (reading), or has read it.
void keyboardReading(bool reading);

// The suspend key was pressed (SIGTSTP): see terminal_linux.cc.
void suspendConsole();

// The terminal's window changed its size (SIGWINCH): the screen shows the program's line again
// at the new width. False when that is to be done later (a line is being typed for CON).
bool resizeConsole();

}  // namespace platform::linux_host
