// The end of the process and the code addresses of reports, on Linux.
#include <elf.h>
#include <link.h>

#include "platform/linux/blocks_linux.h"
#include "platform/linux/terminal_linux.h"
#include "platform/linux/system.h"
#include "platform/process.h"

// The linker's symbol for the ELF header at the start of the executable's image.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace platform {

void exitProcess(uint8_t status) {
  linux_host::diskBlocks.writeOutAll();  // the program has asked for it already wherever it ends
  linux_host::restoreConsole();
  linux_host::sys::exit(status);
}

// The offset from the image's start (the load base of a position-independent executable, address
// 0 otherwise) is what addr2line takes. One is taken off so that the address points into the call
// instruction rather than at the one after it.
void codeAddress(const void* returnAddress, char (&text)[10]) {
  const uintptr_t base =
      __ehdr_start.e_type == ET_DYN ? reinterpret_cast<uintptr_t>(&__ehdr_start) : 0;
  const uintptr_t address = reinterpret_cast<uintptr_t>(returnAddress);
  const uint32_t offset = address > base ? static_cast<uint32_t>(address - base - 1) : 0;
  constexpr char hex[] = "0123456789ABCDEF";
  for (int i = 0; i < 4; ++i) {
    text[i] = hex[(offset >> (28 - 4 * i)) & 0xF];
    text[5 + i] = hex[(offset >> (12 - 4 * i)) & 0xF];
  }
  text[4] = ':';
  text[9] = 0;
}

}  // namespace platform
