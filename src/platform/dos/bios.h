// Calls of the DOS and BIOS interrupt services from the real-mode program, and access to memory
// outside the program's own segment. Shared by the DOS implementation files of the host seam;
// never included above the seam.
//
// The program runs as a .COM image: CS, DS, ES and SS all hold the one segment that starts with
// the program segment prefix, and every near pointer of the compiled code is an offset into it
// (its upper 16 bits are zero).
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform::dos {

// The general registers handed to a service and returned by it.
struct Registers {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
  uint16_t si = 0;
  uint16_t di = 0;
};

// The flags a service returns that the callers test.
struct Outcome {
  bool carry;
  bool zero;
};

// Issues software interrupt vector with the registers, which receive what the service returns.
// ES and EBP are saved around the call: some video BIOS functions return values in them (or
// destroy them), and the compiled code relies on both.
template <uint8_t vector>
inline Outcome interrupt(Registers& r) {
  Outcome outcome;
  asm volatile(
      "pushl %%ebp\n\t"
      "pushw %%es\n\t"
      "int %[vector]\n\t"
      "popw %%es\n\t"
      "popl %%ebp"
      : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di),
        "=@ccc"(outcome.carry), "=@ccz"(outcome.zero)
      : [vector] "i"(vector)
      : "memory");
  return outcome;
}

// The offset of an object of the program's segment, as the services take it in DX, SI or DI.
inline uint16_t offsetOf(const void* pointer) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

// The program's own segment.
inline uint16_t programSegment() {
  uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

// A byte and a word anywhere in the first megabyte, by segment and offset.
inline uint8_t peekByte(uint16_t segment, uint16_t offset) {
  uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %0"
               : "=q"(value)
               : "r"(segment), "r"(static_cast<uint32_t>(offset))
               : "memory");
  return value;
}

inline uint16_t peekWord(uint16_t segment, uint16_t offset) {
  uint16_t value;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%k2), %0"
               : "=r"(value)
               : "r"(segment), "r"(static_cast<uint32_t>(offset))
               : "memory");
  return value;
}

}  // namespace platform::dos
