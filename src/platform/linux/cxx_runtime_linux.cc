// The C++ library's ways out, for the Linux program, which is built without exceptions and links
// the C++ library in statically.
//
// The library's containers and strings report a size beyond their limits, and the allocator an
// exhausted memory, by calls of the std::__throw_* functions and by operator new (the program's
// own, allocation_linux.cc). Taken from the library, those are its exception-throwing versions,
// and they bring its whole exception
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
