// The C++ library's ways out, for the Linux program, which is built without exceptions and links
// the C++ library in statically.
//
// The library's containers and strings report a size beyond their limits, and the allocator an
// exhausted memory, by calls of the std::__throw_* functions and by operator new. Taken from
// the library, those are its exception-throwing versions, and they bring its whole exception
// runtime into the program: the unwinder, the demangler, and an emergency pool that is allocated
// from the heap before main on every run. This program never catches an exception, so a throw
// ends in std::terminate and abort anyway. Here the same functions end the run as the library
// does when it is itself built without exceptions: with abort, after a line on standard error.
//
// Linked into the program morbel only (not into its tests, which use the library as it is).
#include <stdarg.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <new>
#include <string>  // declares the library's std::__throw_* functions

namespace {

[[noreturn]] void endRun(const char* what) {
  static constexpr char prefix[] = "morbel: ";
  // Nothing can be done about a failed write on the way to abort.
  [[maybe_unused]] ssize_t written = ::write(2, prefix, sizeof prefix - 1);
  written = ::write(2, what, strlen(what));
  written = ::write(2, "\n", 1);
  abort();
}

}  // namespace

namespace std {

void __throw_bad_exception() { endRun("internal error (bad exception)"); }
void __throw_bad_alloc() { endRun("out of memory"); }
void __throw_bad_array_new_length() { endRun("out of memory (array length)"); }
void __throw_bad_cast() { endRun("internal error (bad cast)"); }
void __throw_bad_typeid() { endRun("internal error (bad typeid)"); }
void __throw_bad_function_call() { endRun("internal error (empty function called)"); }
void __throw_logic_error(const char* what) { endRun(what); }
void __throw_domain_error(const char* what) { endRun(what); }
void __throw_invalid_argument(const char* what) { endRun(what); }
void __throw_length_error(const char* what) { endRun(what); }
void __throw_out_of_range(const char* what) { endRun(what); }
void __throw_runtime_error(const char* what) { endRun(what); }
void __throw_range_error(const char* what) { endRun(what); }
void __throw_overflow_error(const char* what) { endRun(what); }
void __throw_underflow_error(const char* what) { endRun(what); }
// The format's arguments are not needed to say what went wrong.
void __throw_out_of_range_fmt(const char* format, ...) { endRun(format); }

}  // namespace std

// The global allocation functions, replaced as the language allows.
//
// The program's allocations are the host's strings of names and paths, a hundred or so in a
// run, and most live for a part of it. They come first from a region of the program's own: a
// run that stays within it never starts the C library's allocator, which costs a short run more
// than all its allocations (a random key from the kernel, two calls to extend the data segment,
// a page of the heap, and the allocator's code). The region is a stack: memory goes back into it
// when it is the latest handed out (a temporary string is), and otherwise at the end of the run.
// What does not fit comes from malloc. Where the library would throw std::bad_alloc, the run
// ends.
namespace {

constexpr size_t regionSize = 64 * 1024;
constexpr size_t granule = __STDCPP_DEFAULT_NEW_ALIGNMENT__;  // 16: each block's size comes first
alignas(granule) unsigned char region[regionSize];
size_t regionUsed = 0;

bool inRegion(const void* memory) {
  const auto* byte = static_cast<const unsigned char*>(memory);
  return byte >= region && byte < region + regionSize;
}

}  // namespace

void* operator new(size_t size) {
  const size_t needed = granule + (size + granule - 1) / granule * granule;
  if (size <= regionSize && needed <= regionSize - regionUsed) {
    unsigned char* block = region + regionUsed;
    memcpy(block, &needed, sizeof needed);
    regionUsed += needed;
    return block + granule;
  }
  if (void* memory = malloc(size != 0 ? size : 1)) return memory;
  std::__throw_bad_alloc();
}
void* operator new[](size_t size) { return ::operator new(size); }

void operator delete(void* memory) noexcept {
  if (!inRegion(memory)) {
    free(memory);
    return;
  }
  unsigned char* block = static_cast<unsigned char*>(memory) - granule;
  size_t size = 0;
  memcpy(&size, block, sizeof size);
  if (block + size == region + regionUsed) regionUsed -= size;
}
void operator delete(void* memory, size_t) noexcept { ::operator delete(memory); }
void operator delete[](void* memory) noexcept { ::operator delete(memory); }
void operator delete[](void* memory, size_t) noexcept { ::operator delete(memory); }
