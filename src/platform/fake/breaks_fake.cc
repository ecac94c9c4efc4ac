// The Ctrl-Break notification of the in-memory host. Ctrl-Break comes from the key queue, or
// when the screen first shows a text the test waits for; only the program clears it.
#include <string>

#include "platform/breaks.h"
#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"

namespace platform {

namespace fake {

namespace {

bool breakFlag = false;
std::string awaitedText;
bool awaiting = false;

}  // namespace

void resetBreaks() {
  breakFlag = false;
  awaitedText.clear();
  awaiting = false;
}

void raiseBreak() { breakFlag = true; }

void breakWhenShown(std::string_view text) {
  awaitedText = text;
  awaiting = true;
}

void screenShown() {
  if (awaiting && screenHolds(awaitedText)) {
    awaiting = false;
    raiseBreak();
  }
}

}  // namespace fake

bool breakRequested() { return fake::breakFlag; }
void clearBreakRequest() { fake::breakFlag = false; }

}  // namespace platform
