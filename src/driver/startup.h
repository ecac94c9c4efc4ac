// The program's entry: console, banner, tag file, command line.
#pragma once
#include "support/str.h"

// The normalised full path of the tag file found at start-up.
extern Str tagFilePath;

// Runs the whole program; never returns.
[[noreturn]] void programEntry();
