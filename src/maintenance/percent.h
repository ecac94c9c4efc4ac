// The percentage of the progress field, in 32-bit signed arithmetic.
#pragma once
#include <stdint.h>

namespace morbel {

// done × 100 taken modulo 2^32 as a signed number, divided by total with the quotient truncated
// toward zero. A total of 0 (a device, a file that grew after it was measured, a size that is a
// multiple of 4 GiB) gives 0 instead of a division by zero; a total of -1 negates with wrap
// instead of overflowing.
int32_t percentOf(int32_t done, int32_t total);

}  // namespace morbel
