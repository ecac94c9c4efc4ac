// What the process is handed at its start, on the in-memory host: the environment block the test
// sets and the command tail of runProgram.
#include <string>

#include "platform/environment.h"
#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"

namespace platform {

namespace fake {

namespace {

// NAME=value strings, each ended by a zero byte, then the empty string that ends the block.
std::string block(1, '\0');
std::string tail;

}  // namespace

void resetEnvironment() {
  block.assign(1, '\0');
  tail.clear();
}

void setEnvironment(const std::vector<std::string>& variables) {
  block.clear();
  for (const std::string& variable : variables) {
    if (variable.find('=') == std::string::npos || variable.find('\0') != std::string::npos) {
      fail("setEnvironment: not a NAME=value string: " + variable);
    }
    block += variable;
    block += '\0';
  }
  block += '\0';
}

void setCommandTail(std::string_view commandTail) { tail = commandTail; }

}  // namespace fake

const char* environmentBlock() { return fake::block.data(); }

const char* namedTagFile() {
  for (const char* entry = fake::block.data(); *entry != 0; entry += std::string(entry).size() + 1) {
    const std::string variable(entry);
    if (variable.rfind("MORBEL_TAG=", 0) == 0 && variable.size() > 11) return entry + 11;
  }
  return nullptr;
}

const char* commandTail(size_t& length) {
  length = fake::tail.size();
  return fake::tail.data();
}

// A run is handed its command tail as DOS hands it over.
const char* const* hostArguments(size_t& count) {
  count = 0;
  return nullptr;
}

}  // namespace platform
