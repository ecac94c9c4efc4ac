#include "maintenance/percent.h"

namespace morbel {

int32_t percentOf(int32_t done, int32_t total) {
  uint32_t product = static_cast<uint32_t>(done) * 100u;
  if (total == 0) return 0;
  if (total == -1) return static_cast<int32_t>(0u - product);
  return static_cast<int32_t>(product) / total;
}

int32_t percentOfBytes(uint64_t done, uint64_t total) {
  if (total == 0) return 0;
  while ((done >> 57) != 0 || (total >> 63) != 0) {
    done >>= 1;
    total >>= 1;
  }
  if (total == 0) return INT32_MAX;  // done is 2^57 times total or more
  // Long division one bit at a time: the DOS program has no 64-bit division routine to call.
  uint64_t dividend = done * 100;
  uint64_t quotient = 0;
  uint64_t remainder = 0;
  for (int bit = 0; bit < 64; ++bit) {
    remainder = remainder << 1 | dividend >> 63;
    dividend <<= 1;
    quotient <<= 1;
    if (remainder >= total) {
      remainder -= total;
      quotient |= 1;
    }
  }
  return quotient > INT32_MAX ? INT32_MAX : static_cast<int32_t>(quotient);
}

}  // namespace morbel
