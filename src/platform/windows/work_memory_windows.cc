// Working room on Windows: pages reserved and committed for the run (VirtualAlloc), which the
// system gives zero-filled and backs only once they are touched; given back to the system when
// the next region is asked for.
#include <windows.h>

#include "platform/work_memory.h"

namespace platform {

namespace {

void* region = nullptr;

}  // namespace

// A region beyond what the system can commit (its commit limit, or the address space of a
// 64-bit process) is refused by VirtualAlloc: the caller is told there is no room.
void* workMemory(uint64_t bytes) {
  if (region != nullptr) VirtualFree(region, 0, MEM_RELEASE);
  region = nullptr;
  if (bytes == 0 || bytes > (uint64_t{1} << 46)) return nullptr;
  region = VirtualAlloc(nullptr, static_cast<SIZE_T>(bytes), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  return region;
}

}  // namespace platform
