// The block functions the compiler calls for copies and fills of objects (a Str is 256 bytes),
// written with the processor's string instructions. All blocks lie in the program's segment.
#include <stddef.h>
#include <stdint.h>

extern "C" {

void* memcpy(void* destination, const void* source, size_t count) {
  void* to = destination;
  asm volatile("rep movsb" : "+D"(to), "+S"(source), "+c"(count) : : "memory");
  return destination;
}

void* memmove(void* destination, const void* source, size_t count) {
  if (destination <= source || count == 0) return memcpy(destination, source, count);
  // Overlapping with the destination above: copy from the last byte down.
  void* to = static_cast<uint8_t*>(destination) + count - 1;
  const void* from = static_cast<const uint8_t*>(source) + count - 1;
  asm volatile("std\n\trep movsb\n\tcld" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
  return destination;
}

void* memset(void* destination, int value, size_t count) {
  void* to = destination;
  asm volatile("rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
  return destination;
}

int memcmp(const void* first, const void* second, size_t count) {
  const uint8_t* a = static_cast<const uint8_t*>(first);
  const uint8_t* b = static_cast<const uint8_t*>(second);
  for (size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

}  // extern "C"
