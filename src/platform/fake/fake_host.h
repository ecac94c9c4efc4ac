// The in-memory host: a small DOS machine held inside the test process, so that whole runs of
// the program go through the real core without the real host's files, terminal or processes.
// Tests set the machine up, call runProgram and look at what the run left behind.
//
// The machine: drives with directories and files (bytes and attribute bits), held as a host's
// tree of names of any length and letter case and shown to the run through the DOS view, as the
// Linux program shows its files (8.3 names, aliases of the other names, case variants, the NUL
// and CON devices in every directory; docs/dos-view.md); a current drive and directory; an 80
// by 25 screen of character and attribute cells with a hardware cursor and its shape; a queue
// of keys; a clock that stands still; the environment block and the command tail; standard
// output. Beside it a terminal in memory holds the console device CON: what a run writes to CON
// and the lines typed for it show there, as on the Linux program's terminal (see the end of
// this file).
//
// Every path given to the functions below is a full DOS path with its drive letter
// ("C:\\WORK\\MSGTMP"), backslashes or slashes. Each component is the entry of exactly that name,
// else an entry that differs from it in letter case only, else a new entry of that very name
// (writeFile("C:\\Long Name.txt") makes the host name "Long Name.txt", which the run reaches as
// LONGNA~1.TXT too). A function that is given a path it cannot use (no drive letter, a missing
// drive, a file where a directory must be) fails the test with a message on standard error and
// abort(): set-up mistakes must not pass quietly.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/terminal_device.h"
#include "platform/text_convention.h"

namespace platform::fake {

// ---- The machine ------------------------------------------------------------------------

// Puts the whole machine into its start state: drive C: alone, empty and current, at its root,
// with unlimited free space; a blank screen in attribute 07h, the cursor at column 0 of row 0
// with shape 0607h and no bells; no keys and no Ctrl-Break; the clock at 00:00:00.00; an empty
// environment and command tail; nothing on standard output; DOS text (dosText); the terminal
// of CON 80 by 25 in UTF-8, its cursor at its top-left corner, no keys typed on it.
void reset();

// Runs the program with the command tail (the bytes after the program's name, as DOS hands them
// over) until it ends, and returns its exit status. Files and devices the run left open are
// closed afterwards, as the end of a process closes them; see handlesLeftOpen.
int runProgram(std::string_view commandTail);

// What the last run wrote to standard output (the failure report goes there, nothing else).
const std::string& standardOutput();

// How many files and devices the last run still held open when it ended (the standard handles
// not counted).
size_t handlesLeftOpen();

// ---- Drives, directories and files ------------------------------------------------------

// Adds an empty drive (a letter A to Z) with unlimited free space.
void addDrive(char letter);

// Makes the directory and every missing directory on the way.
void makeDirectory(std::string_view path);

// Creates or replaces a file with the bytes and the archive attribute alone; missing
// directories on the way are made.
void writeFile(std::string_view path, std::string_view bytes);

// True when the path names an existing file (not a directory).
bool fileExists(std::string_view path);

// The bytes of an existing file.
std::string fileBytes(std::string_view path);

// Sets or clears the read-only attribute of an existing file.
void setReadOnly(std::string_view path, bool readOnly = true);

// Makes the directory the working directory: its drive is the current drive, and its current
// directory the directory; every other drive's is its root.
void setCurrentDirectory(std::string_view path);

// The drive takes this many more bytes; after them every write that would grow a file comes
// up short (fewer bytes taken than asked, no error), as on a full disk. Space that a file
// gives back when it is emptied or cut counts again.
void setFreeSpace(char drive, uint32_t bytes);

// The file can no longer be opened or created (code 5, as for a file held by another program);
// its attributes can still be read.
void refuseOpening(std::string_view path);

// ---- Locks and the host's data directories ---------------------------------------------

// A lock that the run took on a disk file: the file's full DOS path as the run's view shows it
// ("C:\\MORBEL.TAG"), whether the lock was exclusive, and the file's size at that moment.
struct LockTaken {
  std::string path;
  bool exclusive = false;
  size_t size = 0;
};

// Every lock taken since the reset, in order.
const std::vector<LockTaken>& locksTaken();

// Another program holds a lock on the file, exclusive or shared. A lock that conflicts with it
// (any lock with an exclusive one, an exclusive one with a shared one) waits; on this machine
// the wait ends for Ctrl-Break at once, as a key wait on an empty queue does.
void holdLock(std::string_view path, bool exclusive);

// Runs action once, when a run next takes a lock on the file, before the lock is granted: as
// though another run had held the file until then and changed it.
void whenLocked(std::string_view path, std::function<void()> action);

// The host's further directories for data files (platform::dataDirectories): a ";"-separated
// list of DOS directories. Empty after the reset.
void setDataDirectories(std::string_view list);

// ---- Screen -----------------------------------------------------------------------------

constexpr uint8_t screenColumns = 80;
constexpr uint8_t screenRows = 25;

// The characters of a row (0-based) with the trailing blanks removed (NUL counts as blank).
std::string rowText(uint8_t row);

uint8_t characterAt(uint8_t column, uint8_t row);
uint8_t attributeAt(uint8_t column, uint8_t row);

// Every line that went through the screen: the rows scrolled off the top, oldest first, then
// the rows of the screen down to the cursor's row or the last row with text, whichever is
// lower; each without its trailing blanks.
std::vector<std::string> transcript();

// The hardware cursor (0-based) and its shape (bit 13 set: hidden).
uint8_t cursorColumn();
uint8_t cursorRow();
uint16_t cursorShape();
bool cursorHidden();

// How many times the bell sounded since the reset.
unsigned bellCount();

// Fills the screen with blanks in the attribute and puts the cursor at the place, as another
// program might have left the screen before the run.
void prepareScreen(uint8_t attribute, uint8_t column, uint8_t row);

// What the screen showed each time the program waited for a key since the reset: the row of
// the cursor up to the cursor, whether every change before the wait had been made visible
// (videoFlush), the bells sounded by then, and whether the cursor was hidden.
struct KeyWait {
  std::string textBeforeCursor;
  bool shown = false;
  unsigned bells = 0;
  bool cursorHidden = false;
};
const std::vector<KeyWait>& keyWaits();

// ---- Keyboard and Ctrl-Break ------------------------------------------------------------

// Queues one key as the keyboard BIOS gives it: a character code and a scan code (character 0
// with a scan code is an extended key).
void pressKey(uint8_t character, uint8_t scanCode);

// Queues each character as a key with scan code 0, as keys typed with Alt and the numeric pad
// arrive. The characters must not be 0.
void typeKeys(std::string_view characters);

// Queues Ctrl-Break: the key wait that reaches it ends for Ctrl-Break. A key wait that finds the
// queue empty ends the same way, so that no run can wait for ever.
void pressCtrlBreak();

// Keys still queued.
size_t keysLeft();

// Ctrl-Break arrives, once, at the first videoFlush after which the screen shows the text on
// one of its rows.
void breakWhenShown(std::string_view text);

// ---- Clock and environment --------------------------------------------------------------

// The time of day that every reading of the clock gives.
void setTimeOfDay(uint8_t hour, uint8_t minute, uint8_t second, uint8_t hundredths);

// The environment block: the strings NAME=value in this order.
void setEnvironment(const std::vector<std::string>& variables);

// ---- Text files -------------------------------------------------------------------------

// The text convention the machine gives the program (textConvention): dosText after a reset;
// unixText to see the program treat text as it does on Linux.
void setTextConvention(const TextConvention& convention);

// ---- A terminal in memory ----------------------------------------------------------------

// The device that the screen of the terminal hosts (common/screen_model.h) draws on, held in
// memory so that the screen, its renderers and the rows of CON can be run in the test process:
// its kind, its window's size and character set as set here, everything written to it kept, its
// cursor-position answers and its keys given by the test. The machine's CON is on it: each run
// starts that screen on it as the test left it, and a handle on CON reads and writes the rows of
// CON text (common/console_rows.h); the lines typed for CON are its keys. The machine's screen
// and keyboard above are apart from it.
const common::TerminalDevice& memoryTerminal(common::DeviceKind kind, unsigned columns,
                                             unsigned rows, bool utf8 = true);

// The window takes the size (what the device's size tells from now on).
void resizeMemoryTerminal(unsigned columns, unsigned rows);

// The answer to each cursor-position query from now on (row and column from 1), or none.
void answerCursorQueries(unsigned row, unsigned column);
void leaveCursorQueriesUnanswered();

// Keys typed: each byte a key of the PC keyboard with that character code (UTF-8 bytes make one
// character beyond ASCII). When they run out, the keys have ended.
void typeOnMemoryTerminal(std::string_view bytes);

// Runs action every time a key is waited for on the terminal, before it is taken.
void whenTerminalWaitsForKey(std::function<void()> action);

// Everything written to the device since it was set up, and taking it (emptied).
std::string takeMemoryTerminalOutput();

// A row (from 0) of the screen drawn on the terminal, as its cells show: a PC glyph as its byte,
// a character beyond them in UTF-8, a cell never written as a blank; trailing blanks removed.
std::string terminalRowText(uint8_t row);

}  // namespace platform::fake
