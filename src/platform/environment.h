// What the process was handed at its start: the environment block and the command tail.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace platform {

// The environment block: strings NAME=value, each ended by a zero byte, the block ended by an
// empty string.
const char* environmentBlock();

// The tag file that MORBEL_TAG names, for the hosts that offer the host commands
// (platform/command_set.h): its value as a DOS path (a host path translated as a file argument
// is), zero-terminated; null when the variable is unset or empty. Read on its own, so that a
// run that finds its tag file at once never builds the rest of the environment block.
const char* namedTagFile();

// The command tail as DOS hands it over: the bytes after the program name, without the final
// carriage return. length receives its length.
const char* commandTail(size_t& length);

// The arguments as the host hands them over already split (the words of a shell's command
// line, without the program's name), when it does: count receives their number. Null where the
// host hands over a command tail (commandTail), which the program then splits itself.
const char* const* hostArguments(size_t& count);

}  // namespace platform
