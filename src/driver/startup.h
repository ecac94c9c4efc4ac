// The program's entry: console, banner, tag file, command line.
#pragma once

namespace morbel {

// Runs the whole program; never returns. Every run starts afresh: the console, the pending
// failure and everything else a run keeps are set up here, so that one process can run the
// program more than once when its host's process end returns to it.
[[noreturn]] void programEntry();

}  // namespace morbel

// The hosts start the program by this name.
using morbel::programEntry;
