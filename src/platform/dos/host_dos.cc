// The interrupt vectors the run takes over, kept so that they can be put back at its end.
#include "platform/dos/host_dos.h"

#include "platform/dos/bios.h"

namespace platform::dos {

namespace {

// A vector replaced by the run, with the value it had.
struct SavedVector {
  uint8_t number;
  uint16_t offset;
  uint16_t segment;
};
SavedVector savedVectors[3];
uint8_t savedVectorCount = 0;

// DOS function 35h: the vector in ES:BX.
void getVector(uint8_t number, uint16_t& segment, uint16_t& offset) {
  asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %0\n\tpopw %%es"
               : "=r"(segment), "=b"(offset)
               : "a"(static_cast<uint16_t>(0x3500 | number))
               : "memory");
}

// DOS function 25h: the vector from DS:DX.
void setVector(uint8_t number, uint16_t segment, uint16_t offset) {
  asm volatile("pushw %%ds\n\tmovw %w1, %%ds\n\tint $0x21\n\tpopw %%ds"
               :
               : "a"(static_cast<uint16_t>(0x2500 | number)), "r"(segment), "d"(offset)
               : "memory");
}

}  // namespace

void installHandler(uint8_t vector, void (*handler)()) {
  bool saved = false;
  for (uint8_t i = 0; i < savedVectorCount; ++i) saved = saved || savedVectors[i].number == vector;
  if (!saved && savedVectorCount < sizeof savedVectors / sizeof savedVectors[0]) {
    SavedVector& entry = savedVectors[savedVectorCount++];
    entry.number = vector;
    getVector(vector, entry.segment, entry.offset);
  }
  setVector(vector, programSegment(), offsetOf(reinterpret_cast<const void*>(handler)));
}

void restoreVectors() {
  while (savedVectorCount > 0) {
    const SavedVector& entry = savedVectors[--savedVectorCount];
    setVector(entry.number, entry.segment, entry.offset);
  }
}

}  // namespace platform::dos
