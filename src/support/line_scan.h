// The line scanner of the text file layer: where in a run of text the line or the text ends.
#pragma once
#include <stdint.h>

namespace morbel {

// Copies the characters of a run of text up to the first that ends a line or the text (CR,
// Ctrl-Z, an LF where that ends a line) into to; returns how many. With to null, nothing is
// copied: the rest of a long line is passed over the same way. Sixteen bytes or a word of bytes
// at a time: the whole of them is copied (to has room for the run), and the first of those
// characters in them is found by marking the bytes equal to each.
uint16_t takeRun(const uint8_t* at, uint16_t run, bool lineFeedEnds, uint8_t* to);

}  // namespace morbel
