/*
 * Turns the command tail into one CommandChoice and starts the branch it names. takeCommandTail
 * supplies the bytes, chooseCommand applies the rules to them, and runCommandLine dispatches on
 * the result; tagFileMadeByImport steps in when no tag file was found. The tail is handled as
 * pointer and length, without a terminator. When the host hands over split arguments, the tail is
 * a view of one static buffer, so taking it again overwrites the bytes an earlier CommandTail
 * points at.
 */
#include "driver/commandline.h"

#include "driver/host_commands.h"
#include "maintenance/export.h"
#include "maintenance/import.h"
#include "platform/buffer_sizes.h"
#include "platform/command_set.h"
#include "platform/environment.h"
#include "platform/file_arguments.h"
#include "platform/file_services.h"
#include "support/console.h"
#include "support/control_chars.h"
#include "support/paths.h"
#include "support/stops.h"
#include "support/text.h"
#include "tagline/insertion.h"

namespace morbel {

namespace {

// The parameter is unsigned, so bytes from 128 up belong to an argument; a tab or another control
// byte splits just as a space does.
bool separates(uint8_t c) { return c <= 32; }

// Finds the start and length of argument number (1-based); false when there are fewer.
bool findArgument(const uint8_t* tail, size_t length, size_t number, size_t& start, size_t& size) {
  size_t i = 0;
  size_t found = 0;
  while (true) {
    while (i < length && separates(tail[i])) ++i;
    // Separators are skipped first, so trailing ones do not count as a further argument, and start
    // and size stay untouched on this exit. For "/F x" and number 2, the first run ends at 2, the
    // second begins at 3, giving start 3 and size 1.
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

// The options whose next argument is a file name: /A, /C and /F, and /T and /K of the host
// commands where the host offers them.
bool isFileOption(const char* argument) {
  // The order of the tests matters: argument[2] is read only once argument[1] is known not to be
  // the terminator.
  if (argument[0] != '/' || argument[1] == 0 || argument[2] != 0) return false;
  const uint8_t letter = upperChar(static_cast<uint8_t>(argument[1]));
  return letter == 'A' || letter == 'C' || letter == 'F' ||
         (platform::hostCommands && (letter == 'T' || letter == 'K'));
}

// "-" alone, which the host commands take for a standard stream, as typed ("./-" is the file).
bool isStandardStream(const char* argument) {
  return platform::hostCommands && argument[0] == '-' && argument[1] == 0;
}

// The host's arguments joined, cut at the end of the room.
uint8_t joinedTail[platform::joinedTailSize];

// Text that does not fit is dropped, and the returned length stays within the buffer, so a call on
// a full buffer adds nothing. No terminator is written.
size_t append(size_t length, const char* text) {
  while (*text != 0 && length < sizeof joinedTail) joinedTail[length++] = static_cast<uint8_t>(*text++);
  return length;
}

// One line of the help screen, after an empty line when asked.
void helpLine(bool emptyLineAbove, const char* text) {
  if (emptyLineAbove) writeChar(lineFeed);
  writeText(text);
  endLine();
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
  choice.messageFilePath = "MSGTMP";
  size_t n = argumentCount(tail, length);
  Str a1 = argument(tail, length, 1);
  Str a2 = argument(tail, length, 2);
  Str a3 = argument(tail, length, 3);
  Str u1 = upperCase(a1);
  Str u2 = upperCase(a2);
  Str u3 = upperCase(a3);

  // Decided before any counting, so "/H /P" is help as well.
  if (u1 == Str("/H") || a1 == Str("?")) {
    choice.branch = Branch::help;
    return choice;
  }
  // Exactly two arguments are accepted here. "/A x /O" therefore ends as usage, which is what lets
  // the host commands pick it up afterwards.
  if (u1 == Str("/A") || u1 == Str("/C")) {
    choice.branch = n != 2 ? Branch::usage : (u1 == Str("/A") ? Branch::importText : Branch::exportText);
    choice.argument = a2;
    return choice;
  }
  if (n > 3) {
    choice.branch = Branch::usage;
    return choice;
  }
  // /B counts only in first or third place: "x y /B" becomes an insertion into MSGTMP, while "x
  // /B" ends as usage.
  choice.blankLine = u1 == Str("/B") || u3 == Str("/B");
  if (u1 == Str("/F") && (n == 2 || (n == 3 && choice.blankLine))) {
    choice.messageFilePath = u2;
  } else if (choice.blankLine && u2 == Str("/F") && n == 3) {
    choice.messageFilePath = u3;
  }
  // Compared on the text as typed and upper-cased: "/F .\MSGTMP" is no usage error.
  if (n != 0 && choice.messageFilePath == Str("MSGTMP") && !choice.blankLine) {
    // Reached when neither /F form above supplied a name, as with "x" or "/F x y". An empty
    // command line has n 0 and goes on to the insertion into MSGTMP.
    choice.branch = Branch::usage;
    return choice;
  }
  choice.branch = Branch::insertion;
  return choice;
}

void showHelp() {
  helpLine(true, "Syntax : MORBEL [/F D:\\PATH\\FILE.EXT] [/B]");
  helpLine(true, "Options: /F FILE.EXT  Adds a tagline to FILE.EXT");
  helpLine(false, "         /B           Adds a blank line before tagline");
  helpLine(true, "Others options:");
  helpLine(true, "Syntax : MORBEL [/A D:\\PATH\\FILE.EXT] or [/C D:\\PATH\\FILE.EXT]");
  helpLine(true, "Options: /A FILE.EXT  Append MORBEL.TAG file from a ASCII file");
  helpLine(false, "         /C FILE.EXT  Create a ASCII file from MORBEL.TAG file");
  endRun(0);
}

CommandTail takeCommandTail() {
  CommandTail tail;
  size_t count = 0;
  const char* const* arguments = platform::hostArguments(count);
  if (arguments == nullptr) {
    tail.bytes = reinterpret_cast<const uint8_t*>(platform::commandTail(tail.length));
    return tail;
  }
  size_t length = 0;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) length = append(length, " ");
    char name[256];
    // The option is looked for in the preceding argument as the host gave it, so the first
    // argument is not translated. A name whose translation fails is joined as typed.
    const bool translated = i > 0 && isFileOption(arguments[i - 1]) &&
                            !isStandardStream(arguments[i]) &&
                            platform::translateFileArgument(arguments[i], name);
    length = append(length, translated ? name : arguments[i]);
  }
  tail.bytes = joinedTail;
  tail.length = length;
  return tail;
}

Str tagFileMadeByImport(CommandChoice& choice) {
  char directory[80];
  if (choice.branch != Branch::importText || !platform::ownDataDirectory(directory))
    stopNotFound("MORBEL.TAG");
  Str path(directory);
  if (path.last() != '\\') path.append('\\');
  path.append(Str("MORBEL.TAG"));
  choice.newTagFile = true;
  return fullPath(path);
}

CommandChoice chooseCommand(const CommandTail& tail) {
  // The branch not taken is discarded at compile time, so a host without these commands needs no
  // definition of chooseHostCommand.
  if constexpr (platform::hostCommands) {
    return chooseHostCommand(tail.bytes, tail.length);
  } else {
    return chooseBranch(tail.bytes, tail.length);
  }
}

void runCommandLine(const CommandChoice& choice, const Str& tagFilePath) {
  // The cases have no break because they rely on the called function ending the run; one that
  // returned would fall through into the next branch.
  switch (choice.branch) {
    case Branch::help:
      showHelp();
    case Branch::usage:
      stopUsage();
    case Branch::importText:
      importFromTextFile(choice.argument, tagFilePath, choice.answer, choice.standardStream,
                         choice.newTagFile);
    case Branch::exportText:
      exportToTextFile(choice.argument, tagFilePath, choice.answer, choice.standardStream);
    case Branch::insertion:
      insertTagline(tagFilePath, choice.messageFilePath, choice.blankLine);
    default:
      break;
  }
  // Comes back only for a branch that is no host command, and the usage stop then closes that
  // path.
  if constexpr (platform::hostCommands) runHostCommand(choice, tagFilePath);
  stopUsage();
}

}  // namespace morbel
