// The one way a failed file operation ends the run.
//
// File operations return nothing: a failing operation notes its DOS code here, and the caller
// calls checkIo at once. While a code is pending every file operation does nothing. A run starts
// with no code pending: the program's entry clears it.
#pragma once
#include <stdint.h>

namespace morbel {

// The pending failure code; 0 when none.
uint16_t ioError();

// Notes the code of a failed operation. The first failure stays: while a code is pending a later
// one is dropped; 0 notes nothing.
void noteIoError(uint16_t code);

// Returns the pending code and clears it.
uint16_t takeIoError();

// Has the host write out every write it holds back (platform::writeOutHeldWrites), so that what
// the run has done is in its files; a failure is noted, and the caller checks at once.
void commitWrites();

// Ends the run through ioFailureStop with the pending code: checkIo's way out, out of line. The
// report names the place of the call, so every check site is told apart.
[[noreturn]] void stopAtPendingFailure();

// Ends the run through ioFailureStop when a failure is pending; the report names the place of
// the check. The test is made where the check stands, as one follows every line of an import,
// and always there, so that each check site calls stopAtPendingFailure from a place of its own.
[[gnu::always_inline]] inline void checkIo() {
  if (ioError() != 0) [[unlikely]] stopAtPendingFailure();
}

// Writes out the console and what the host holds back of the files (a failure there is not
// reported: the first code is), reports "Runtime error NNN at XXXX:XXXX." on standard output
// and ends the run with the code as exit status. where is the place of the failing check.
[[noreturn]] void ioFailureStop(uint16_t code, const void* where);

}  // namespace morbel
