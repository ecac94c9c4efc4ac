/*
 * Long division in binary, bringing the dividend's bits down into the remainder highest first.
 */
#include "support/wide_division.h"

namespace morbel {

uint64_t wideQuotient(uint64_t dividend, uint64_t divisor, uint64_t& remainder) {
  uint64_t quotient = 0;
  remainder = 0;
  for (int bit = 0; bit < 64; ++bit) {
    // The shift loses nothing: before it, remainder is at most the 63 dividend bits taken so far.
    remainder = remainder << 1 | dividend >> 63;
    dividend <<= 1;
    quotient <<= 1;
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  return quotient;
}

}  // namespace morbel
