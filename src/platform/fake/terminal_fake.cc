// The terminal in memory (fake_host.h).
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/characters.h"
#include "platform/common/key_decoder.h"
#include "platform/common/screen_model.h"
#include "platform/fake/fake_host.h"
#include "platform/fake/host_fake.h"

namespace platform::fake {

namespace {

// Stands in for a real terminal: the shared screen code calls the functions gathered in the device
// table, and these read and change one MemoryTerminal. Output collects in a string that tests
// take, while keys wait in a queue that tests fill. A test first calls memoryTerminal, which
// replaces the whole state, then sets cursor answers, keys or a wait action, and starts the screen
// on the returned device.
struct MemoryTerminal {
  unsigned columns = 80;
  unsigned rows = 25;
  bool answers = false;
  unsigned answerRow = 1;
  unsigned answerColumn = 1;
  std::deque<uint8_t> keys;
  std::string output;
  std::function<void()> atKeyWait;
};

MemoryTerminal terminal;

void write(const char* bytes, size_t count) { terminal.output.append(bytes, count); }

bool size(unsigned& columns, unsigned& rows) {
  columns = terminal.columns;
  rows = terminal.rows;
  return true;
}

// The position is filled in even when the result is false, so only the result tells whether the
// terminal answered.
bool cursorReport(unsigned& row, unsigned& column) {
  row = terminal.answerRow;
  column = terminal.answerColumn;
  return terminal.answers;
}

uint8_t width(uint32_t codePoint) { return codePoint >= 0x1100 && codePoint <= 0x115F ? 2 : 1; }

// The keys through the decoder of terminal keys, as a terminal host reads them.
common::KeyRead readKey(common::TypedKey& typed) {
  // Runs before the queue is looked at, so keys that the action types are read by this same call.
  if (terminal.atKeyWait) terminal.atKeyWait();
  typed = {{0, 0}, 0, 0};
  // The decoder lasts for one call: a sequence still incomplete when the queue runs dry is
  // dropped, and the read gives ended.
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
    // A finished step with neither key nor code point gives nothing, and the loop goes on to the
    // next byte.
    if (step.codePoint != 0) {
      typed.codePoint = step.codePoint;
      return common::KeyRead::text;
    }
  }
  return common::KeyRead::ended;
}

bool utf8Set = true;  // the character set the test gave the device
bool isUtf8() { return utf8Set; }

common::TerminalDevice device = {common::DeviceKind::terminal, isUtf8, 4, write, size,
                                 cursorReport, width, readKey};

}  // namespace

void resetTerminal() {
  // This comes first because it wipes the cursor answers too; the output is cleared last, so that
  // nothing written while starting the screen remains.
  memoryTerminal(common::DeviceKind::terminal, 80, 25);
  answerCursorQueries(1, 1);
  startRunTerminal();
  terminal.output.clear();
}

void startRunTerminal() { common::startScreen(device); }

// Reads the shared screen model, not the bytes written to the terminal.
std::string terminalRowText(uint8_t row) {
  std::string text;
  for (uint8_t column = 0; column < common::screenColumns(); ++column) {
    const common::Cell& cell = common::screen.cells[row][column];
    if (cell.tail) continue;
    if (cell.unicode == 0) {
      text += cell.known ? static_cast<char>(cell.character) : ' ';
      continue;
    }
    uint8_t bytes[4];
    text.append(reinterpret_cast<const char*>(bytes), utf8Encode(cell.unicode, bytes));
  }
  // For "ab  " the last non-blank is at 1, so two bytes stay; in a blank row npos + 1 wraps to 0
  // and gives an empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

const common::TerminalDevice& memoryTerminal(common::DeviceKind kind, unsigned columns,
                                             unsigned rows, bool utf8) {
  terminal = MemoryTerminal();
  terminal.columns = columns;
  terminal.rows = rows;
  device.kind = kind;
  utf8Set = utf8;
  return device;
}

// Changes only what size() reports; the screen model keeps its width until resizeScreen.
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

void whenTerminalWaitsForKey(std::function<void()> action) { terminal.atKeyWait = std::move(action); }

void typeOnMemoryTerminal(std::string_view bytes) {
  for (const char c : bytes) terminal.keys.push_back(static_cast<uint8_t>(c));
}

std::string takeMemoryTerminalOutput() {
  std::string output;
  // The swap leaves the stored output empty, so each call returns only what was written since the
  // one before.
  output.swap(terminal.output);
  return output;
}

}  // namespace platform::fake
