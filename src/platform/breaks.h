// The Ctrl-Break notification. The host sets it at any moment (the key on DOS, the terminal's
// interrupt key or a signal elsewhere); only the program clears it. Both the keyboard and the
// file services may look at it, so that a wait for either can be broken off, without one of them
// depending on the other.
#pragma once

namespace platform {

bool breakRequested();
void clearBreakRequest();

}  // namespace platform
