// The host commands: what a host that offers more than the DOS program's command line
// (platform/command_set.h) adds to it. Every one is recognised only where the DOS program's
// rules give the usage hint, so that every command line those rules decide otherwise keeps its
// outcome ("x y /B" stays an insertion, "/S x /B" too).
//
//   /A file /O, /A file /N   the import, its question answered: overwrite, or append
//   /C file /Y, /C file /N   the export, its question answered: replace, or keep the file
//   /A -, /K -, /C -         standard input, standard output ("./-" names a file "-")
//   /P                       a tagline, drawn and filled in as the insertion does, on standard output
//   /S [text]                the taglines holding the text (the rest of the command line), any case
//   /T file                  the tagline of a message taken into the tag file
//   /U                       every record that repeats an earlier one removed
//   /D n                     record n removed, counted as /S numbers them
//   /K file                  what an import of the file would leave out, and why
//   --help, --version        on standard output, before the tag file is looked for
//
// MORBEL_TAG, when set, names the tag file for every command, before any search.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "driver/commandline.h"
#include "support/str.h"

namespace morbel {

// The DOS program's rules, then, where they give the usage hint, the host commands; an import or
// export of "-" is one of the standard streams.
CommandChoice chooseHostCommand(const uint8_t* tail, size_t length);

// True for the branches whose product goes to standard output: nothing of the terminal is taken
// over and no banner is shown.
bool writesToStandardOutput(Branch branch);

// --help and --version, which need no tag file, end the run here; every other choice returns.
void runHostCommandBeforeTagFile(const CommandChoice& choice);

// The full path of the tag file for the branch: the file MORBEL_TAG names, else the one found in
// the current directory, along PATH or in the host's data directories; when there is none, the
// one a first import makes (tagFileMadeByImport), empty for /K (which then checks the lines on
// their own), else a stop with "Path or file not found". A file that MORBEL_TAG names may be
// missing for the import and /T, which create it, and for /K; a directory, a file in a directory
// that is not there, or a file missing for any other command stops the run with a message that
// names the variable and its value, with the status of a file not found.
Str hostTagFile(CommandChoice& choice);

// Starts the host command of the choice; returns only for a branch that is none.
void runHostCommand(const CommandChoice& choice, const Str& tagFilePath);

// --help: every command, old and new, on standard output; ends the run with status 0.
[[noreturn]] void showLongHelp();

}  // namespace morbel
