// The process of the in-memory host: runProgram starts the program's entry under setjmp, and
// exitProcess comes back there with longjmp. The core is built without exceptions and without
// unwind tables, so no exception could pass through it; it holds no objects with destructors,
// so jumping over its frames leaves nothing undone. No frame of this file that the jump passes
// holds such an object either.
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "driver/startup.h"
#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"
#include "platform/process.h"

namespace platform {

namespace fake {

namespace {

jmp_buf runEnd;
bool running = false;
uint8_t exitStatus = 0;
std::string output;
size_t leftOpen = 0;

}  // namespace

void fail(std::string_view message) {
  fprintf(stderr, "fake host: %.*s\n", static_cast<int>(message.size()), message.data());
  abort();
}

void reset() {
  if (running) fail("reset during a run");
  resetScreen();
  resetKeyboard();
  resetBreaks();
  resetFiles();
  resetClock();
  resetEnvironment();
  resetTextConvention();
  resetTerminal();
  output.clear();
  leftOpen = 0;
}

int runProgram(std::string_view commandTail) {
  if (running) fail("runProgram during a run");
  setCommandTail(commandTail);
  output.clear();
  resetRunFiles();
  startRunTerminal();
  running = true;
  if (setjmp(runEnd) == 0) {
    programEntry();
  }
  running = false;
  leftOpen = closeAllHandles();
  return exitStatus;
}

bool runGoing() { return running; }

const std::string& standardOutput() { return output; }

size_t handlesLeftOpen() { return leftOpen; }

void appendStandardOutput(const void* bytes, size_t count) {
  output.append(static_cast<const char*>(bytes), count);
}

}  // namespace fake

void exitProcess(uint8_t status) {
  if (!fake::running) fake::fail("exitProcess outside runProgram");
  fake::exitStatus = status;
  longjmp(fake::runEnd, 1);
}

// Every end that the program chooses has status 0, as on the DOS machine this host is.
uint8_t refusalStatus(Refusal) { return 0; }

// The low 32 bits of the address.
uint32_t codeAddress(const void* returnAddress) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(returnAddress));
}

}  // namespace platform
