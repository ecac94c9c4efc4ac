// Working room on the in-memory host: a buffer of the test process, made anew for each region,
// so that a test sees a region as fresh as a run's is.
#include <vector>

#include "platform/work_memory.h"

namespace platform {

namespace {

std::vector<uint64_t> region;

}  // namespace

void* workMemory(uint64_t bytes) {
  region.clear();
  region.shrink_to_fit();
  if (bytes == 0 || bytes > (uint64_t{1} << 32)) return nullptr;
  region.assign(static_cast<size_t>((bytes + 7) / 8), 0);
  return region.data();
}

}  // namespace platform
