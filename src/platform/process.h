// The end of the process and the places in the program that a report names.
#pragma once
#include <stdint.h>

namespace platform {

// Puts back what videoStart changed (break handling, terminal modes) and ends the process with
// the status. Never returns.
[[noreturn]] void exitProcess(uint8_t status);

// The program's own refusals, each an end of the run that leaves the asked work undone.
enum class Refusal : uint8_t {
  usage,         // the command line is refused: the usage hint
  notFound,      // a file or path named is not there, the tag file included
  reservedName,  // a file named is the tag file itself
  tagFileShared, // the tag file found is one that this user may not write (an import into it)
};

// The exit status of a run that a refusal ends, in the host's convention: 0 where the host keeps
// the DOS program's rule that every end the program chooses has status 0; else one status for
// each refusal (common/exit_statuses.h).
uint8_t refusalStatus(Refusal refusal);

// The place in the program that the return address stands for, as the host's tools name it: a
// failure report shows its high and low 16 bits as XXXX:XXXX.
uint32_t codeAddress(const void* returnAddress);

}  // namespace platform
