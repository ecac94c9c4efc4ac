// The keyboard of the in-memory host: a queue of keys that the test fills before the run. A
// wait that finds the queue empty ends for Ctrl-Break, so that a run never waits for ever.
#include <deque>

#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"
#include "platform/keyboard.h"

namespace platform {

namespace fake {

namespace {

struct Key {
  uint8_t character;
  uint8_t scanCode;
  bool ctrlBreak;
};

std::deque<Key> keys;

}  // namespace

void resetKeyboard() { keys.clear(); }

void pressKey(uint8_t character, uint8_t scanCode) { keys.push_back({character, scanCode, false}); }

void typeKeys(std::string_view characters) {
  for (const char c : characters) {
    if (c == 0) fail("typeKeys: character 0 is no typed key; pressKey gives extended keys");
    pressKey(static_cast<uint8_t>(c), 0);
  }
}

void pressCtrlBreak() { keys.push_back({0, 0, true}); }

size_t keysLeft() { return keys.size(); }

}  // namespace fake

void keyboardRead(uint8_t& character, uint8_t& scanCode) {
  fake::recordKeyWait();
  character = 0;
  scanCode = 0;
  if (fake::keys.empty() || fake::keys.front().ctrlBreak) {
    if (!fake::keys.empty()) fake::keys.pop_front();
    fake::raiseBreak();
    return;
  }
  character = fake::keys.front().character;
  scanCode = fake::keys.front().scanCode;
  fake::keys.pop_front();
}

void keyboardDiscard() { fake::keys.clear(); }

}  // namespace platform
