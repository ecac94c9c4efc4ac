// The global allocation functions of the Linux program, replaced as the language allows.
//
// The program's allocations are the host's strings of names and paths, a hundred or so in a
// run, and most live for a part of it. They come first from a region of the program's own: a
// run that stays within it never starts the C library's allocator, which costs a short run more
// than all its allocations (a random key from the kernel, two calls to extend the data segment,
// a page of the heap, and the allocator's code). The region is a stack (allocation_region.h).
// What does not fit comes from malloc. Where memory runs out, std::bad_alloc, as the language
// has it (cxx_runtime_linux.cc makes that the end of the run).
//
// Linked into the program only; the sanitizer builds keep the C library's allocator, which
// they watch.
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include <new>
#include <string>  // declares the library's std::__throw_bad_alloc

#include "platform/linux/allocation_region.h"

namespace {

alignas(platform::linux_host::AllocationRegion::alignment) unsigned char regionBytes[64 * 1024];
constinit platform::linux_host::AllocationRegion region(regionBytes, sizeof regionBytes);

}  // namespace

void* operator new(size_t size) {
  if (void* memory = region.allocate(size)) return memory;
  if (void* memory = malloc(size != 0 ? size : 1)) return memory;
  std::__throw_bad_alloc();
}
void* operator new[](size_t size) { return ::operator new(size); }

void operator delete(void* memory) noexcept {
  if (region.holds(memory)) {
    region.release(memory);
  } else {
    free(memory);
  }
}
void operator delete(void* memory, size_t) noexcept { ::operator delete(memory); }
void operator delete[](void* memory) noexcept { ::operator delete(memory); }
void operator delete[](void* memory, size_t) noexcept { ::operator delete(memory); }
