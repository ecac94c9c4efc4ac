// The end of the process and the code addresses of reports, on Windows.
#include <windows.h>

#include "platform/common/exit_statuses.h"
#include "platform/process.h"
#include "platform/windows/blocks_windows.h"
#include "platform/windows/console_windows.h"

// The linker's symbol for the start of the program's image (its DOS header).
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace platform {

void exitProcess(uint8_t status) {
  windows_host::diskBlocks.writeOutAll();  // the program has asked for it already wherever it ends
  windows_host::restoreConsole();
  windows_host::awaitBreakHandler();
  ExitProcess(status);
}

uint8_t refusalStatus(Refusal refusal) { return common::hostRefusalStatus(refusal); }

// The offset from the image's start, wherever the system loaded it, is what addr2line takes
// after adding the image base of the program file (objdump -p shows it). One is taken off so
// that the address points into the call instruction rather than at the one after it.
uint32_t codeAddress(const void* returnAddress) {
  const uintptr_t base = reinterpret_cast<uintptr_t>(&__ImageBase);
  const uintptr_t address = reinterpret_cast<uintptr_t>(returnAddress);
  return address > base ? static_cast<uint32_t>(address - base - 1) : 0;
}

}  // namespace platform
