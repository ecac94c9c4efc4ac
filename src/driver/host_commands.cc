/*
 * Adds the host's own commands to the DOS rules and settles which tag file a run works on.
 * chooseHostCommand decides from the text of the tail alone, without opening a file.
 * runHostCommandBeforeTagFile then finishes the branches that need no tag file, so they must come
 * before hostTagFile, which can stop the run. hostTagFile may also set newTagFile in the choice,
 * so it has to run before the choice is dispatched. runHostCommand covers the host branches only
 * and leaves the others to its caller.
 */
#include "driver/host_commands.h"

#include "maintenance/check.h"
#include "maintenance/duplicates.h"
#include "maintenance/export.h"
#include "maintenance/import.h"
#include "maintenance/search.h"
#include "maintenance/take.h"
#include "platform/command_set.h"
#include "platform/environment.h"
#include "platform/file_services.h"
#include "platform/process.h"
#include "support/console.h"
#include "support/control_chars.h"
#include "support/io_failure.h"
#include "support/paths.h"
#include "support/stops.h"
#include "support/text.h"
#include "support/textfile.h"
#include "tagline/print.h"

namespace morbel {

namespace {

// Must agree with the rule that argumentCount and argument use, since textAfterFirstArgument steps
// over the same first argument that they count.
bool separates(uint8_t c) { return c <= 32; }

// The text from the start of the second argument to the end of the last one, cut at 255: the
// words of /S with the separators between them as typed.
Str textAfterFirstArgument(const uint8_t* tail, size_t length) {
  // Three steps: leading separators, the option itself, then the gap after it. For "/S two  words
  // " this stops at 3, and the result is "two  words" with both inner spaces kept.
  size_t i = 0;
  while (i < length && separates(tail[i])) ++i;
  while (i < length && !separates(tail[i])) ++i;
  while (i < length && separates(tail[i])) ++i;
  // The trim stops at i, so a tail of "/S" and spaces gives a length of 0 and not a negative one.
  size_t end = length;
  while (end > i && separates(tail[end - 1])) --end;
  return Str::fromBytes(tail + i, end - i);
}

// A record number: decimal digits alone, from 1 up, within 64 bits; 0 when the text is none.
uint64_t recordNumberOf(const Str& text) {
  // 0 can stand for "no number" because records count from 1. "0" is thus refused like "1x", while
  // leading zeros are accepted: "007" gives 7.
  if (text.empty()) return 0;
  uint64_t number = 0;
  for (uint8_t i = 0; i < text.length; ++i) {
    const uint8_t c = text[i];
    if (c < '0' || c > '9') return 0;
    const uint64_t digit = c - '0';
    // Tested before multiplying, because the product itself would wrap. With number at
    // 1844674407370955161, a digit of 5 passes and gives the largest 64-bit value, while a digit
    // of 6 lowers the limit to 1844674407370955160 and is refused.
    if (number > (UINT64_MAX - digit) / 10) return 0;
    number = number * 10 + digit;
  }
  return number;
}

// The host commands of a command line that the DOS program's rules refuse.
CommandChoice chooseAmongHostCommands(const uint8_t* tail, size_t length) {
  CommandChoice choice;
  const size_t n = argumentCount(tail, length);
  const Str a1 = argument(tail, length, 1);
  const Str a2 = argument(tail, length, 2);
  const Str u1 = upperCase(a1);
  const Str u3 = upperCase(argument(tail, length, 3));
  // Filled in ahead for the branches that take a file; those that read their argument otherwise
  // override it below.
  choice.argument = a2;
  choice.standardStream = a2 == Str("-");
  // The dashed options are compared as typed and the slash options upper-cased, so "--HELP" ends
  // as usage while "/p" prints.
  if (n == 1 && (a1 == Str("--help") || a1 == Str("-h"))) {
    choice.branch = Branch::longHelp;
  } else if (n == 1 && a1 == Str("--version")) {
    choice.branch = Branch::version;
  } else if (u1 == Str("/P") && n == 1) {
    choice.branch = Branch::print;
  } else if (u1 == Str("/S")) {
    choice.branch = Branch::search;
    // Any number of words may follow /S, so the whole rest of the line replaces the second
    // argument. The stream flag is cleared with it: "/S -" searches for a hyphen.
    choice.argument = textAfterFirstArgument(tail, length);
    choice.standardStream = false;
  } else if (u1 == Str("/T") && n == 2) {
    choice.branch = Branch::take;
    // /T has no standard stream, so "-" after it is passed on as a file name.
    choice.standardStream = false;
  } else if (u1 == Str("/U") && n == 1) {
    choice.branch = Branch::unique;
  } else if (u1 == Str("/D") && n == 2 && recordNumberOf(a2) != 0) {
    choice.branch = Branch::deleteRecord;
    choice.recordNumber = recordNumberOf(a2);
  } else if (u1 == Str("/K") && n == 2) {
    choice.branch = Branch::check;
  } else if (u1 == Str("/A") && n == 3 && (u3 == Str("/O") || u3 == Str("/N"))) {
    choice.branch = Branch::importText;
    // /N refuses the overwriting, which the import's question knows as the answer 'A', append.
    choice.answer = u3 == Str("/O") ? 'O' : 'A';
  } else if (u1 == Str("/C") && n == 3 && (u3 == Str("/Y") || u3 == Str("/N"))) {
    choice.branch = Branch::exportText;
    choice.answer = u3 == Str("/Y") ? 'Y' : 'N';
  } else {
    // Starts afresh so that a refused line carries no leftover argument or stream flag; the
    // default branch is usage.
    choice = CommandChoice();
  }
  return choice;
}

// A file that is there to be read: a file, not a directory (read-only counts).
bool fileIsThere(const Str& path) {
  char name[maximumFileName + 1];
  path.copyTo(name);
  uint8_t attributes = 0;
  // The empty path is ruled out before the platform is asked, and attributes are looked at only
  // after the call has reported 0.
  return !path.empty() && platform::fileAttributes(name, attributes) == 0 &&
         (attributes & (platform::attributeDirectory | platform::attributeVolume)) == 0;
}

// The tag file that MORBEL_TAG names cannot serve: the problem and the value as it was set (the
// path of the file as named, where the environment does not hold it whole), with a bell; the
// status of a file not found.
[[noreturn]] void stopNamedTagFile(const char* problem, const Str& path) {
  const Str value = environmentValue(Str("MORBEL_TAG"));
  writeChar(lineFeed);
  writeText("MORBEL_TAG names ");
  writeText(problem);
  writeText(": ");
  writeText(value.empty() ? path : value);
  writeChar(bell);
  endLine();
  endRun(platform::refusalStatus(platform::Refusal::notFound));
}

// Checked after each line, so a failed write is noticed before the next line is attempted.
void outputLine(TextFile& out, const char* text) {
  writeLine(out, text);
  checkIo();
}

}  // namespace

CommandChoice chooseHostCommand(const uint8_t* tail, size_t length) {
  CommandChoice choice = chooseBranch(tail, length);
  if (choice.branch == Branch::importText || choice.branch == Branch::exportText) {
    // Only the bare "-" matches; "./-" differs as text and stays a file.
    choice.standardStream = choice.argument == Str("-");
    return choice;
  }
  // Any other decision of the DOS rules stands, which is why "/S x /B", with /B in third place,
  // remains an insertion.
  if (choice.branch != Branch::usage) return choice;
  return chooseAmongHostCommands(tail, length);
}

bool writesToStandardOutput(Branch branch) {
  // An export to "-" is not told by its branch; the choice's standardStream marks it.
  return branch == Branch::longHelp || branch == Branch::version || branch == Branch::print ||
         branch == Branch::search || branch == Branch::check;
}

void showLongHelp() {
  TextFile out;
  openTextCreate(out, Str());
  checkIo();
  const char* const lines[] = {
      "Usage: morbel [/F FILE] [/B]      add a tagline to FILE (MSGTMP when none is named),",
      "                                  after an empty line with /B",
      "       morbel /A FILE [/O | /N]   add the lines of FILE to the tag file; /O overwrites it,",
      "                                  /N appends without asking; FILE - is standard input",
      "       morbel /C FILE [/Y | /N]   write the tag file out to FILE; /Y replaces an existing",
      "                                  FILE, /N keeps it; FILE - is standard output",
      "       morbel /P                  print a tagline on standard output (a mail signature)",
      "       morbel /S [TEXT]           list the taglines holding TEXT, in any letter case, with",
      "                                  their numbers; without TEXT, all of them",
      "       morbel /T FILE             take the tagline of the message FILE into the tag file",
      "       morbel /U                  remove every tagline that repeats an earlier one",
      "       morbel /D N                delete tagline number N, as /S numbers it",
      "       morbel /K FILE             check FILE before an import: too long, already there,",
      "                                  not UTF-8; FILE - is standard input",
      "       morbel /H, morbel '?'      the help screen",
      "       morbel --help, --version   this text, the version",
      "",
      "Examples: morbel /F message.txt /B; morbel /A - /O < taglines.txt; morbel /S coffee;",
  };
  for (const char* line : lines) outputLine(out, line);
  // The common text ends in a semicolon because the platform's closing lines carry on the list of
  // examples.
  for (const char* line : platform::helpClosing) outputLine(out, line);
  closeText(out);
  // Checked again after closing, so that a failure at that point is seen before status 0 is given.
  checkIo();
  endRun(0);
}

void runHostCommandBeforeTagFile(const CommandChoice& choice) {
  if (choice.branch == Branch::longHelp) showLongHelp();
  if (choice.branch == Branch::version) {
    TextFile out;
    openTextCreate(out, Str());
    checkIo();
    outputLine(out, "morbel 1.30");
    closeText(out);
    checkIo();
    endRun(0);
  }
}

Str hostTagFile(CommandChoice& choice) {
  const Branch branch = choice.branch;
  const char* variable = platform::namedTagFile();
  // A variable set to nothing counts as unset, and the ordinary search follows.
  const Str named = variable != nullptr ? Str(variable) : Str();
  if (!named.empty()) {
    const PathParts parts = normalizePath(named);
    const Str path = joinedPath(parts);
    // A name part of "*.*" is taken to mean that the value names a directory. No branch can use
    // that, not even the import, so it stops here, before the file test.
    if (parts.nameExt == Str("*.*")) {
      stopNamedTagFile(directoryExists(parts.directory) ? "a directory, not a tag file"
                                                        : "a tag file in a missing directory",
                       named);
    }
    if (fileIsThere(path)) return path;
    if (!directoryExists(parts.directory)) stopNamedTagFile("a tag file in a missing directory", named);
    // The file is still missing here but its directory exists. newTagFile stays unset, as it marks
    // only the file made when the search finds nothing.
    if (branch == Branch::importText || branch == Branch::take) return path;
    if (branch == Branch::check) return Str();
    stopNamedTagFile("a missing tag file", named);
  }
  const Str located = locateTagFile();
  if (!located.empty()) return fullPath(located);
  // Only the import gets a path from this call. /T, which may create a file that the variable
  // names, stops here when the search finds none.
  return branch == Branch::check ? Str() : tagFileMadeByImport(choice);
}

void runHostCommand(const CommandChoice& choice, const Str& tagFilePath) {
  // As in runCommandLine, the cases rely on their calls not returning; only the default leads back
  // to the caller.
  switch (choice.branch) {
    case Branch::print:
      printTagline(tagFilePath);
    case Branch::search:
      searchTagFile(choice.argument, tagFilePath);
    case Branch::take:
      takeTagline(choice.argument, tagFilePath);
    case Branch::unique:
      removeDuplicates(tagFilePath);
    case Branch::deleteRecord:
      deleteRecord(choice.recordNumber, tagFilePath);
    case Branch::check:
      checkBeforeImport(choice.argument, choice.standardStream, tagFilePath);
    case Branch::longHelp:
      showLongHelp();
    default:
      break;
  }
}

}  // namespace morbel
