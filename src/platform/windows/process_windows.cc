// The end of the process and the code addresses of reports, on Windows.
#include <windows.h>

#include "platform/process.h"
#include "platform/windows/console_windows.h"

// The linker's symbol for the start of the program's image (its DOS header).
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace platform {

void exitProcess(uint8_t status) {
  windows_host::restoreConsole();
  ExitProcess(status);
}

// The offset from the image's start, wherever the system loaded it, is what addr2line takes
// after adding the image base of the program file (objdump -p shows it). One is taken off so
// that the address points into the call instruction rather than at the one after it.
void codeAddress(const void* returnAddress, char (&text)[10]) {
  const uintptr_t base = reinterpret_cast<uintptr_t>(&__ImageBase);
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
