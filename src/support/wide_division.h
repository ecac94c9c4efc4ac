// Division of 64-bit numbers without the compiler's division routine, which MORBEL.COM has not:
// one bit at a time, 64 steps. For the few divisions of a run that are not on a hot path (a
// record count, a drawn record, a number written out, the figure when it may change).
#pragma once
#include <stdint.h>

namespace morbel {

// dividend div divisor, and dividend mod divisor in remainder; a divisor of 0 gives all bits
// set and the dividend as remainder.
uint64_t wideQuotient(uint64_t dividend, uint64_t divisor, uint64_t& remainder);

}  // namespace morbel
