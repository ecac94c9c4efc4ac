#include "driver/commandline.h"

#include "driver/stops.h"
#include "maintenance/export.h"
#include "maintenance/import.h"
#include "platform/environment.h"
#include "support/text.h"
#include "tagline/insertion.h"

Str messageFilePath = "MSGTMP";
bool blankLine = false;

namespace {

bool separates(uint8_t c) { return c <= 32; }

// Finds the start and length of argument number (1-based); false when there are fewer.
bool findArgument(const uint8_t* tail, size_t length, size_t number, size_t& start, size_t& size) {
  size_t i = 0;
  size_t found = 0;
  while (true) {
    while (i < length && separates(tail[i])) ++i;
    if (i == length) return false;
    size_t begin = i;
    while (i < length && !separates(tail[i])) ++i;
    if (++found == number) {
      start = begin;
      size = i - begin;
      return true;
    }
  }
}

}  // namespace

size_t argumentCount(const uint8_t* tail, size_t length) {
  size_t count = 0;
  size_t i = 0;
  while (true) {
    while (i < length && separates(tail[i])) ++i;
    if (i == length) return count;
    ++count;
    while (i < length && !separates(tail[i])) ++i;
  }
}

Str argument(const uint8_t* tail, size_t length, size_t number) {
  size_t start = 0;
  size_t size = 0;
  if (!findArgument(tail, length, number, start, size)) return Str();
  return Str::fromBytes(tail + start, size);
}

CommandChoice chooseBranch(const uint8_t* tail, size_t length) {
  CommandChoice choice;
  choice.messageFile = "MSGTMP";
  size_t n = argumentCount(tail, length);
  Str a1 = argument(tail, length, 1);
  Str a2 = argument(tail, length, 2);
  Str a3 = argument(tail, length, 3);
  Str u1 = upperCase(a1);
  Str u2 = upperCase(a2);
  Str u3 = upperCase(a3);

  if (u1 == Str("/H") || a1 == Str("?")) {
    choice.branch = Branch::help;
    return choice;
  }
  if (u1 == Str("/A") || u1 == Str("/C")) {
    choice.branch = n != 2 ? Branch::usage : (u1 == Str("/A") ? Branch::importText : Branch::exportText);
    choice.argument = a2;
    return choice;
  }
  if (n > 3) {
    choice.branch = Branch::usage;
    return choice;
  }
  choice.blankLine = u1 == Str("/B") || u3 == Str("/B");
  if (u1 == Str("/F") && (n == 2 || (n == 3 && choice.blankLine))) {
    choice.messageFile = u2;
  } else if (choice.blankLine && u2 == Str("/F") && n == 3) {
    choice.messageFile = u3;
  }
  // Compared on the text as typed and upper-cased: "/F .\MSGTMP" is no usage error.
  if (n != 0 && choice.messageFile == Str("MSGTMP") && !choice.blankLine) {
    choice.branch = Branch::usage;
    return choice;
  }
  choice.branch = Branch::insertion;
  return choice;
}

void runCommandLine() {
  size_t length = 0;
  const uint8_t* tail = reinterpret_cast<const uint8_t*>(platform::commandTail(length));
  CommandChoice choice = chooseBranch(tail, length);
  messageFilePath = choice.messageFile;
  blankLine = choice.blankLine;
  switch (choice.branch) {
    case Branch::help:
      showHelp();
    case Branch::usage:
      stopUsage();
    case Branch::importText:
      importFromTextFile(choice.argument);
    case Branch::exportText:
      exportToTextFile(choice.argument);
    case Branch::insertion:
      insertTagline();
  }
  stopUsage();
}
