// What the process was handed at its start, on DOS: the command tail and the environment block,
// copied from the program segment prefix and the environment segment it names.
#include "platform/dos/environment_dos.h"

#include "platform/dos/bios.h"
#include "platform/environment.h"

namespace platform {

namespace {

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
    commandTailBuffer[i] =
        static_cast<char>(dos::peekByte(segment, static_cast<uint16_t>(commandTailField + i)));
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
      while (from + length < blockLimit &&
             dos::peekByte(segment, static_cast<uint16_t>(from + length)) != 0)
        ++length;
      if (used + length + 1u < sizeof environmentBuffer) {
        for (uint16_t i = 0; i < length; ++i) {
          environmentBuffer[used++] =
              static_cast<char>(dos::peekByte(segment, static_cast<uint16_t>(from + i)));
        }
        environmentBuffer[used++] = 0;
      }
      from = static_cast<uint16_t>(from + length + 1);
    }
  }
  environmentBuffer[used] = 0;
}

}  // namespace

void dos::takeCommandTailAndEnvironment() {
  copyCommandTail();
  copyEnvironment();
}

const char* environmentBlock() { return environmentBuffer; }

const char* commandTail(size_t& length) {
  length = commandTailLength;
  return commandTailBuffer;
}

// DOS hands over its command tail, which the program splits.
const char* const* hostArguments(size_t& count) {
  count = 0;
  return nullptr;
}

}  // namespace platform
