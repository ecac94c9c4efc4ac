// The terminal in memory (fake_host.h).
#include <deque>
#include <string>

#include "platform/common/key_decoder.h"
#include "platform/fake/fake_host.h"

namespace platform::fake {

namespace {

struct MemoryTerminal {
  unsigned columns = 80;
  unsigned rows = 25;
  bool answers = false;
  unsigned answerRow = 1;
  unsigned answerColumn = 1;
  std::deque<uint8_t> keys;
  std::string output;
};

MemoryTerminal terminal;

void write(const char* bytes, size_t count) { terminal.output.append(bytes, count); }

bool size(unsigned& columns, unsigned& rows) {
  columns = terminal.columns;
  rows = terminal.rows;
  return true;
}

bool cursorReport(unsigned& row, unsigned& column) {
  row = terminal.answerRow;
  column = terminal.answerColumn;
  return terminal.answers;
}

uint8_t width(uint32_t codePoint) { return codePoint >= 0x1100 && codePoint <= 0x115F ? 2 : 1; }

// The keys through the decoder of terminal keys, as a terminal host reads them.
common::KeyRead readKey(common::TypedKey& typed) {
  typed = {{0, 0}, 0, 0};
  common::KeyDecoder decoder;
  common::startKeys(decoder, true);
  while (!terminal.keys.empty()) {
    const uint8_t b = terminal.keys.front();
    terminal.keys.pop_front();
    const common::KeyStep step = common::decodeKeyByte(decoder, b);
    if (step.progress == common::KeyProgress::more) continue;
    if (step.progress == common::KeyProgress::key) {
      typed = {step.key, step.codePoint, 0};
      return common::KeyRead::key;
    }
    if (step.codePoint != 0) {
      typed.codePoint = step.codePoint;
      return common::KeyRead::text;
    }
  }
  return common::KeyRead::ended;
}

common::TerminalDevice device = {common::DeviceKind::terminal, true, 4, write, size,
                                 cursorReport, width, readKey};

}  // namespace

const common::TerminalDevice& memoryTerminal(common::DeviceKind kind, unsigned columns,
                                             unsigned rows, bool utf8) {
  terminal = MemoryTerminal();
  terminal.columns = columns;
  terminal.rows = rows;
  device.kind = kind;
  device.utf8 = utf8;
  return device;
}

void resizeMemoryTerminal(unsigned columns, unsigned rows) {
  terminal.columns = columns;
  terminal.rows = rows;
}

void answerCursorQueries(unsigned row, unsigned column) {
  terminal.answers = true;
  terminal.answerRow = row;
  terminal.answerColumn = column;
}

void leaveCursorQueriesUnanswered() { terminal.answers = false; }

void typeOnMemoryTerminal(std::string_view bytes) {
  for (const char c : bytes) terminal.keys.push_back(static_cast<uint8_t>(c));
}

std::string takeMemoryTerminalOutput() {
  std::string output;
  output.swap(terminal.output);
  return output;
}

}  // namespace platform::fake
