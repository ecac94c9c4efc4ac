// The percentage of the progress field: in 32-bit signed arithmetic as the DOS program has it,
// or over 64-bit counts (the bytes an import has read, the records an export has written) in
// arithmetic that does not wrap.
#pragma once
#include <stdint.h>

namespace morbel {

// done × 100 taken modulo 2^32 as a signed number, divided by total with the quotient truncated
// toward zero. A total of 0 (a device, a file that grew after it was measured, a size that is a
// multiple of 4 GiB) gives 0 instead of a division by zero; a total of -1 negates with wrap
// instead of overflowing.
int32_t percentOf(int32_t done, int32_t total);

// done × 100 div total, exact for every count below 2^57 (128 PiB); beyond that both counts are
// halved until the product fits, so nothing wraps. A total of 0 (a device) gives 0; a figure
// above the largest 32-bit number (a file that grew a millionfold) gives that number.
int32_t percentOfBytes(uint64_t done, uint64_t total);

// The figure of percentOfBytes followed as the count (of bytes or records) grows, without working
// it out for every line: it is worked out again only once the count reaches the next place where
// it can change.
struct ByteFigure {
  uint64_t total = 0;
  uint64_t recheckAt = 0;  // below this count the figure is still figure
  int32_t figure = 0;
};

// percentOfBytes(done, state.total), for a done that never goes down from one call to the next.
int32_t followBytes(ByteFigure& state, uint64_t done);

// The figure of percentOf followed as done counts up (by one or more from one call to the next)
// against a total that may change between calls: worked out again only once done reaches the
// next place where it can change, or when total changes, and else the same as percentOf.
struct CountFigure {
  int32_t total = 0;
  int32_t recheckAt = 0;  // below this count, with the same total, the figure is still figure
  int32_t figure = 0;
};

// percentOf(done, total), for a done that never goes down from one call to the next.
int32_t followCount(CountFigure& state, int32_t done, int32_t total);

}  // namespace morbel
