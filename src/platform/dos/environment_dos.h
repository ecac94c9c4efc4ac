// What the environment of the DOS host takes from start-up, beyond the seam. Never included
// above the seam.
#pragma once

namespace platform::dos {

// Copies the command tail and the environment block that DOS handed the process from the
// program segment prefix. Called once at start, before anything can overwrite the tail: it
// shares its place with the default disk transfer area.
void takeCommandTailAndEnvironment();

}  // namespace platform::dos
