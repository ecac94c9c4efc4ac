// Working room on Linux: anonymous memory mapped for the run, whose pages cost only once they
// are touched, given back to the system when the next region is asked for.
#include "platform/linux/system.h"
#include "platform/work_memory.h"

namespace platform {

namespace {

void* region = nullptr;
size_t regionSize = 0;

}  // namespace

void* workMemory(uint64_t bytes) {
  if (region != nullptr) linux_host::sys::unmapMemory(region, regionSize);
  region = nullptr;
  regionSize = 0;
  if (bytes == 0 || bytes > (uint64_t{1} << 46)) return nullptr;
  void* mapped = nullptr;
  if (linux_host::sys::mapMemory(static_cast<size_t>(bytes), mapped) != 0) return nullptr;
  region = mapped;
  regionSize = static_cast<size_t>(bytes);
  return region;
}

}  // namespace platform
