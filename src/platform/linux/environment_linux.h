// What the environment of the Linux host takes from start-up, beyond the seam: the host's
// variables and the command tail. Never included above the seam.
#pragma once
#include <stddef.h>

#include <string_view>

#include "platform/common/bounded_text.h"

namespace platform::linux_host {

// The NAME=value strings (a null-terminated list) that the environment block is built from
// when it is first asked for: turning a host PATH into DOS form looks at every entry, which a
// run that finds its tag file in the current directory never needs.
void takeVariables(const char* const* variables);

// Builds the environment block from a null-terminated list of NAME=value strings now, with PATH
// translated under the current view.
void buildEnvironmentBlock(const char* const* variables);

// The environment block: its strings, each closed by a zero, and the empty string after them.
constexpr size_t environmentBlockSize = 32 * 1024;

// A host PATH value in DOS form: host lists ("/usr/bin:/bin") translated entry by entry, any
// other value unchanged. A list that passes the environment block is left cut (list.cut()).
using DosPathList = common::BoundedText<environmentBlockSize>;
void dosPathList(std::string_view value, DosPathList& list);

// The arguments of the process (argv, argc entries): those after the program's name are what
// hostArguments hands over.
void takeArguments(int argc, const char* const* argv);

}  // namespace platform::linux_host
