// File services of the host, in the terms of DOS handles and DOS error codes.
//
// Names are zero-terminated DOS paths of at most 79 bytes: an optional drive letter and colon,
// components separated by backslashes (a slash separates too), "." and "..". Every operation
// returns 0 on success or a DOS error code (2 file not found, 3 path not found, 4 too many open
// files, 5 access denied, 25 seek error, 101 disk full, 15x device failures, other host codes
// passed on).
#pragma once
#include <stdint.h>

namespace platform {

using FileHandle = uint16_t;

// The standard handles of the process, always open.
constexpr FileHandle standardInput = 0;
constexpr FileHandle standardOutput = 1;

// How a file is opened (openFile: readOnly or readWrite), or what the program means to do with a
// file whose presence it tests (testFile): only read it (readOnly), write to it (write), or
// open it for reading and writing at once (readWrite, the tag file).
enum class Access : uint8_t { readOnly = 0, write = 1, readWrite = 2 };
enum class SeekOrigin : uint8_t { start = 0, current = 1, end = 2 };

// Bits of the device information word of a handle. A host that reports the console bits for CON
// (DOS) has the core write it through its console, at the cursor; it is read as any device.
constexpr uint16_t deviceConsoleInput = 0x01;
constexpr uint16_t deviceConsoleOutput = 0x02;
constexpr uint16_t deviceNull = 0x04;
constexpr uint16_t deviceCharacter = 0x80;

// File attribute bits.
constexpr uint8_t attributeReadOnly = 0x01;
constexpr uint8_t attributeHidden = 0x02;
constexpr uint8_t attributeSystem = 0x04;
constexpr uint8_t attributeVolume = 0x08;
constexpr uint8_t attributeDirectory = 0x10;
constexpr uint8_t attributeArchive = 0x20;

// Opens an existing file or device. readWrite fails with 5 for a read-only file or a directory.
uint16_t openFile(const char* name, Access access, FileHandle& handle);

// Whether a file or device is there for what the program means to do with it (access); nothing
// is left open. present tells; the result is 0, or the code of a failure that ends the run (a
// host that tests by opening and closing again: a failed close). Each host says what counts as
// there: on DOS a file that opens for reading and writing, whatever the program means to do.
uint16_t testFile(const char* name, Access access, bool& present);

// Creates a file with normal attributes, or empties an existing one, open for reading and
// writing. Fails with 5 over a read-only file or a directory, 3 when the directory is missing.
uint16_t createFile(const char* name, FileHandle& handle);

// The code of createNewFile when an entry of the name is there.
constexpr uint16_t codeFileExists = 80;

// Creates a file that is not there, with normal attributes, open for reading and writing. On a
// host where other programs may make files while the program runs, an entry of that name that
// is there fails it with codeFileExists, and a symbolic link there is never followed: what the
// program creates after finding nothing is a new file, never one that appeared meanwhile. A host
// that runs one program at a time creates as createFile does. Otherwise as createFile.
uint16_t createNewFile(const char* name, FileHandle& handle);

// The access with which the program opens a file that it only reads but that DOS opens for
// reading and writing all the same (the tag file of an insertion or an export). DOS answers
// readWrite, so that a read-only tag file serves nothing there, as it never did; a host whose
// files are shared among users answers readOnly: a tag file that the user may only read (on a
// read-only mount, or another user's) serves every run that only reads it.
Access readingAccess();

// Reads up to count bytes at the position; transferred < count only at the end of the data.
uint16_t readFile(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred);

// Reads what the file has at hand, up to count bytes: from a disk file as readFile does; from a
// pipe or a device, what has come so far, waiting only while nothing has, so that text that
// arrives a line at a time is taken as it comes. transferred is 0 only at the end of the data.
// The console device CON gives a line typed with the host's own line editing: echo, a key taken
// back, Enter read as CR LF, the end of the text.
uint16_t readAvailable(FileHandle handle, void* buffer, uint16_t count, uint16_t& transferred);

// Reads up to count bytes at position of a disk file, leaving the handle's own position and what
// the host reads ahead or holds back for it as they are; transferred < count only at the end of
// the file. For the host commands' look back at a record already passed (the DOS program has
// none).
uint16_t readFileAt(FileHandle handle, uint64_t position, void* buffer, uint16_t count,
                    uint16_t& transferred);

// Writes count bytes at the position. A count of 0 cuts the file at the position. A disk that
// takes fewer bytes than asked is no error here: transferred says how many it took.
uint16_t writeFile(FileHandle handle, const void* buffer, uint16_t count, uint16_t& transferred);

// Moves the position; position receives the new position from the start. Positions are 64-bit
// numbers on every host; a host keeps its own limit: a position its files cannot hold (on DOS,
// one of 4 GiB or beyond) fails with 25 (seek error) and the position stays where it was, so
// that nothing is ever read or written at a position cut to fewer bits.
// On a character device the position is always 0.
uint16_t seekFile(FileHandle handle, int64_t offset, SeekOrigin origin, uint64_t& position);

// The byte size of an open file, in 64 bits (a DOS file stays below 4 GiB); the position does
// not change. A character device has size 0.
uint16_t fileSize(FileHandle handle, uint64_t& size);

// Writes out every write that the host holds back. A host may hold writes to disk files back
// (Linux does, to write them in large blocks); the program asks for them wherever what it has
// done must be in its files: before the figure of the import or export changes on the screen,
// before it waits for a key, before a break or failure ends the run. Returns 0, or 101 when a
// disk took fewer bytes than were held (as many as it took are written), or the code of another
// failure. A host that holds nothing back returns 0.
uint16_t writeOutHeldWrites();

// Closes a handle, writing out first what the host holds back for it (a failure then gives its
// code, 101 for a short write). The standard handles are never closed by the host.
uint16_t closeFile(FileHandle handle);

// The device information word of an open handle (0 for a disk file).
uint16_t deviceInformation(FileHandle handle, uint16_t& information);

// The attributes of a file or directory by name.
uint16_t fileAttributes(const char* name, uint8_t& attributes);

// True when both names open the very same file (not merely equal names).
bool sameFile(const char* first, const char* second);

// True when a standard stream (standardInput or standardOutput) is the very file that name
// opens: an import from standard input redirected from the tag file would read what it empties.
// False on the hosts that take no file from a standard stream (DOS, in memory).
bool standardStreamIsFile(FileHandle stream, const char* name);

// How a run holds a file against other runs: shared locks go together (readers), an exclusive
// lock goes alone (a writer).
enum class LockKind : uint8_t { shared = 0, exclusive = 1 };

// A wait without an end, and the code of a wait for a lock that ran out (DOS's lock violation).
constexpr uint32_t waitForever = 0xFFFFFFFF;
constexpr uint16_t codeLockViolation = 33;

// Locks the whole of an open disk file against the other programs that lock it, waiting while
// one of them holds a lock that conflicts, for at most waitMilliseconds: a wait that runs out
// fails with codeLockViolation, nothing locked. The lock lasts until the handle is closed. An
// exclusive lock needs a handle that may write (5 otherwise). A device, a pipe or a standard
// handle is not locked and succeeds at once. A wait that Ctrl-Break ends fails with a code, the
// break notification then pending. A host without other programs to share with only succeeds.
uint16_t lockFile(FileHandle handle, LockKind kind, uint32_t waitMilliseconds = waitForever);

// The host's own further places for the program's data files, searched after PATH: DOS
// directories separated by ";" (a PATH-like list of at most 255 characters, whole entries),
// zero-terminated; empty where the host has none.
const char* dataDirectories();

// The host's place for this user's own data files of the program (where a first import makes
// the tag file when none is found anywhere), whether it is there yet or not: a DOS directory
// without a trailing backslash, zero-terminated, short enough for an 8.3 name after it within 79
// characters, which reaches the directory once makeOwnDataDirectory has made it. False where the
// host has no such place (DOS), it cannot be named so, or, as the host has it now, it could not
// be made.
bool ownDataDirectory(char (&directory)[80]);

// Makes that place, with the directories on its way, where they are missing: just before the
// first import creates its tag file there, so that a run that ends before leaves nothing behind.
// True when it is a directory then; false where the host has no such place or it cannot be made.
bool makeOwnDataDirectory();

// Whether this user may write the existing file, by the host's own permissions: a file that the
// DOS view finds there (testFile) may still belong to another user and be shared for reading.
// True where the host knows no such thing.
bool userMayWrite(const char* name);

// The current drive, 0 for A.
uint8_t currentDrive();

// The current directory of a drive (1 for A, 0 for the current drive), without drive letter and
// without leading backslash, empty at the root, zero-terminated in at most 64 bytes. Fails with 15
// for a drive that does not exist.
uint16_t currentDirectory(uint8_t drive, char (&directory)[65]);

}  // namespace platform
