// The command line: the command tail split into arguments, the rules that choose one branch,
// and the dispatch to it.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "support/str.h"

namespace morbel {

enum class Branch : uint8_t { help, usage, importText, exportText, insertion };

// What a command line asks for.
struct CommandChoice {
  Branch branch = Branch::usage;
  // The name for the import or the export, as typed.
  Str argument;
  // The file that receives the tagline: "MSGTMP" or the upper-cased name after /F.
  Str messageFilePath;
  // Set by /B: an empty line goes before the tagline.
  bool blankLine = false;
};

// The number of arguments in a command tail: runs of bytes 33-255, separated by bytes 0-32.
size_t argumentCount(const uint8_t* tail, size_t length);
// Argument number (1-based) of a command tail, cut at 255; empty when there are fewer.
Str argument(const uint8_t* tail, size_t length, size_t number);

// Applies the command-line rules to a command tail.
CommandChoice chooseBranch(const uint8_t* tail, size_t length);

// The help screen; ends the run with exit status 0.
[[noreturn]] void showHelp();

// Reads the process's command tail and starts the branch it asks for on the tag file at
// tagFilePath (a full path); never returns.
[[noreturn]] void runCommandLine(const Str& tagFilePath);

}  // namespace morbel
