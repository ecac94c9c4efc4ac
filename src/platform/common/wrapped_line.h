// The program's line on a screen whose rows may go on with the text that wrapped from the row
// above: continued[row] says so of each of its rows rows. The line that holds a row is that row,
// the rows it continues and the rows that continue it.
#pragma once
#include <stdint.h>

namespace platform::common {

// The first row of the line that holds row.
inline uint8_t wrappedLineTop(const bool* continued, uint8_t row) {
  while (row > 0 && continued[row]) --row;
  return row;
}

// The last row of the line that holds row.
inline uint8_t wrappedLineBottom(const bool* continued, uint8_t rows, uint8_t row) {
  while (row + 1 < rows && continued[row + 1]) ++row;
  return row;
}

}  // namespace platform::common
