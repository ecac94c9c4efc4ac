#include "support/io_failure.h"

#include "platform/file_services.h"
#include "platform/process.h"
#include "support/console.h"

namespace morbel {

namespace {

uint16_t pendingCode = 0;

// Appends the three decimal digits of code, with leading zeros.
uint8_t* putCode(uint8_t* at, uint16_t code) {
  *at++ = static_cast<uint8_t>('0' + code / 100 % 10);
  *at++ = static_cast<uint8_t>('0' + code / 10 % 10);
  *at++ = static_cast<uint8_t>('0' + code % 10);
  return at;
}

// Appends the address as two groups of four upper-case hexadecimal digits, separated by a colon.
uint8_t* putAddress(uint8_t* at, uint32_t address) {
  for (uint8_t digit = 0; digit < 8; ++digit) {
    if (digit == 4) *at++ = ':';
    *at++ = static_cast<uint8_t>("0123456789ABCDEF"[address >> (28 - 4 * digit) & 0xF]);
  }
  return at;
}

uint8_t* putText(uint8_t* at, const char* text) {
  while (*text != 0) *at++ = static_cast<uint8_t>(*text++);
  return at;
}

}  // namespace

uint16_t ioError() { return pendingCode; }

void noteIoError(uint16_t code) {
  if (pendingCode == 0) pendingCode = code;
}

uint16_t takeIoError() {
  uint16_t code = pendingCode;
  pendingCode = 0;
  return code;
}

void commitWrites() {
  if (pendingCode == 0) noteIoError(platform::writeOutHeldWrites());
}

// A failure that Ctrl-Break caused (a wait for a pipe or device broken off) ends as the break
// stop, not as a failure report.
__attribute__((noinline)) void stopAtPendingFailure() {
  breakTest();
  ioFailureStop(pendingCode, __builtin_return_address(0));
}

void ioFailureStop(uint16_t code, const void* where) {
  sendOutput();
  platform::writeOutHeldWrites();
  // "Runtime error " (14), three digits, " at " (4), the address (9), ".\r\n" (3).
  uint8_t report[40];
  uint8_t* end = putText(putCode(putText(report, "Runtime error "), code), " at ");
  end = putText(putAddress(end, platform::codeAddress(where)), ".\r\n");
  uint16_t written = 0;
  platform::writeFile(platform::standardOutput, report, static_cast<uint16_t>(end - report), written);
  platform::exitProcess(static_cast<uint8_t>(code & 0xFF));
}

}  // namespace morbel
