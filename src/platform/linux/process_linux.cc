// The end of the process and the code addresses of reports, on Linux.
#include <elf.h>
#include <link.h>

#include "platform/linux/blocks_linux.h"
#include "platform/linux/terminal_linux.h"
#include "platform/linux/system.h"
#include "platform/common/exit_statuses.h"
#include "platform/process.h"

// The linker's symbol for the ELF header at the start of the executable's image.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace platform {

void exitProcess(uint8_t status) {
  linux_host::diskBlocks.writeOutAll();  // the program has asked for it already wherever it ends
  linux_host::restoreConsole();
  linux_host::sys::exit(status);
}

uint8_t refusalStatus(Refusal refusal) { return common::hostRefusalStatus(refusal); }

// The offset from the image's start (the load base of a position-independent executable, address
// 0 otherwise) is what addr2line takes. One is taken off so that the address points into the call
// instruction rather than at the one after it.
uint32_t codeAddress(const void* returnAddress) {
  const uintptr_t base =
      __ehdr_start.e_type == ET_DYN ? reinterpret_cast<uintptr_t>(&__ehdr_start) : 0;
  const uintptr_t address = reinterpret_cast<uintptr_t>(returnAddress);
  return address > base ? static_cast<uint32_t>(address - base - 1) : 0;
}

}  // namespace platform
