// What the process was handed, the clock and the end of the process on DOS: the command tail
// and the environment block from the program segment prefix, the time of day and exit with a
// status through interrupt 21h, and the interrupt vectors the run replaces and puts back.
#include "platform/clock.h"
#include "platform/dos/bios.h"
#include "platform/dos/host.h"
#include "platform/environment.h"
#include "platform/process.h"

namespace platform {

namespace {

using dos::Registers;

// Offsets in the program segment prefix.
constexpr uint16_t environmentSegmentField = 0x2C;
constexpr uint16_t commandTailLengthField = 0x80;
constexpr uint16_t commandTailField = 0x81;
constexpr uint8_t commandTailMaximum = 127;

// The environment block, copied from its own segment. Strings that do not fit are left out
// whole; the last byte is kept for the closing empty string. DOS environments are rarely more
// than a few hundred bytes; 32 KiB is the most DOS allows.
char environmentBuffer[8192];
char commandTailBuffer[commandTailMaximum];
uint8_t commandTailLength = 0;

void copyCommandTail() {
  const uint16_t segment = dos::programSegment();
  uint8_t length = dos::peekByte(segment, commandTailLengthField);
  if (length > commandTailMaximum) length = commandTailMaximum;
  for (uint8_t i = 0; i < length; ++i) {
    commandTailBuffer[i] = static_cast<char>(dos::peekByte(segment, static_cast<uint16_t>(commandTailField + i)));
  }
  commandTailLength = length;
}

void copyEnvironment() {
  const uint16_t segment = dos::peekWord(dos::programSegment(), environmentSegmentField);
  uint16_t used = 0;
  if (segment != 0) {
    uint16_t from = 0;
    constexpr uint16_t blockLimit = 0x8000;
    while (from < blockLimit && dos::peekByte(segment, from) != 0) {
      uint16_t length = 0;
      while (from + length < blockLimit && dos::peekByte(segment, static_cast<uint16_t>(from + length)) != 0) ++length;
      if (used + length + 1u < sizeof environmentBuffer) {
        for (uint16_t i = 0; i < length; ++i) {
          environmentBuffer[used++] = static_cast<char>(dos::peekByte(segment, static_cast<uint16_t>(from + i)));
        }
        environmentBuffer[used++] = 0;
      }
      from = static_cast<uint16_t>(from + length + 1);
    }
  }
  environmentBuffer[used] = 0;
}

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

char hexDigit(uint16_t value) { return "0123456789ABCDEF"[value & 0xF]; }

}  // namespace

namespace dos {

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

void start() {
  copyCommandTail();
  copyEnvironment();
  dosCriticalErrorSeen = 0;
  installHandler(0x24, dosCriticalErrorHandler);
}

}  // namespace dos

const char* environmentBlock() { return environmentBuffer; }

const char* commandTail(size_t& length) {
  length = commandTailLength;
  return commandTailBuffer;
}

void timeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  Registers r;
  r.ax = 0x2C00;
  dos::interrupt<0x21>(r);
  hour = static_cast<uint8_t>(r.cx >> 8);
  minute = static_cast<uint8_t>(r.cx);
  second = static_cast<uint8_t>(r.dx >> 8);
  hundredths = static_cast<uint8_t>(r.dx);
}

void exitProcess(uint8_t status) {
  dos::restoreVectors();
  Registers r;
  r.ax = static_cast<uint16_t>(0x4C00 | status);
  dos::interrupt<0x21>(r);
  __builtin_unreachable();
}

// A .COM program is one segment that starts with its prefix: the segment counts as 0000 and the
// offset is the address itself.
void codeAddress(const void* returnAddress, char (&text)[10]) {
  const uint16_t offset = dos::offsetOf(returnAddress);
  for (uint8_t i = 0; i < 4; ++i) text[i] = '0';
  text[4] = ':';
  for (uint8_t i = 0; i < 4; ++i) text[5 + i] = hexDigit(static_cast<uint16_t>(offset >> (12 - 4 * i)));
  text[9] = 0;
}

}  // namespace platform
