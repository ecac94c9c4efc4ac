// The command line: the command tail split into arguments, the rules that choose one branch,
// and the dispatch to it.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "support/str.h"

namespace morbel {

// The branches of the DOS program's command line, then those of the host commands
// (driver/host_commands.h), which only a host that offers them chooses.
enum class Branch : uint8_t {
  help, usage, importText, exportText, insertion,
  longHelp, version, print, search, take, unique, deleteRecord, check,
};

// What a command line asks for.
struct CommandChoice {
  Branch branch = Branch::usage;
  // The name for the import, the export, /T or /K, as typed; the text of /S.
  Str argument;
  // The file that receives the tagline: "MSGTMP" or the upper-cased name after /F.
  Str messageFilePath;
  // Set by /B: an empty line goes before the tagline.
  bool blankLine = false;
  // The answer given on the command line to the import's or the export's question ('O' or 'A',
  // 'Y' or 'N'); 0 when the question is to be asked.
  uint8_t answer = 0;
  // The argument is "-": standard input for the import and /K, standard output for the export.
  bool standardStream = false;
  // The record of /D, counted from 1.
  uint64_t recordNumber = 0;
  // No tag file was found anywhere: the import makes it (tagFileMadeByImport).
  bool newTagFile = false;
};

// The number of arguments in a command tail: runs of bytes 33-255, separated by bytes 0-32.
size_t argumentCount(const uint8_t* tail, size_t length);
// Argument number (1-based) of a command tail, cut at 255; empty when there are fewer.
Str argument(const uint8_t* tail, size_t length, size_t number);

// Applies the command-line rules to a command tail.
CommandChoice chooseBranch(const uint8_t* tail, size_t length);

// The help screen; ends the run with exit status 0.
[[noreturn]] void showHelp();

// The command tail that the rules read.
struct CommandTail {
  const uint8_t* bytes = nullptr;
  size_t length = 0;
};

// The process's command tail: the host's as DOS hands it over, or, from a host that hands its
// arguments over already split (platform::hostArguments), those arguments joined by single
// spaces, as DOS hands a command line over. The argument after /A, /C or /F (and /T and /K, where
// the host offers its commands) is then a file name
// in the host's form, which the host translates (platform::translateFileArgument), so that a
// name with spaces stays one argument and reaches the file it names. Taken once, at the start
// of the run, before any other name is looked up: a file argument names its file as the
// directory held it when the run began.
CommandTail takeCommandTail();

// The choice the host's command line makes of the tail: the DOS program's rules, and the host
// commands where the host offers them (platform/command_set.h).
CommandChoice chooseCommand(const CommandTail& tail);

// The tag file when none is found anywhere: for an import, MORBEL.TAG in the host's place for
// this user's own data (platform::ownDataDirectory), which the import makes, newTagFile then
// set; every other run, and every run on a host without such a place, stops here with "Path or
// file not found: MORBEL.TAG", whatever the command line says.
Str tagFileMadeByImport(CommandChoice& choice);

// Starts the branch of the choice on the tag file at tagFilePath (a full path); never returns.
[[noreturn]] void runCommandLine(const CommandChoice& choice, const Str& tagFilePath);

}  // namespace morbel
