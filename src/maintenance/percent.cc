#include "maintenance/percent.h"

#include "support/wide_division.h"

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
  uint64_t remainder = 0;
  const uint64_t quotient = wideQuotient(done * 100, total, remainder);
  return quotient > INT32_MAX ? INT32_MAX : static_cast<int32_t>(quotient);
}

// Below 2^56 bytes the figure is done × 100 div total exactly, so it stays below figure + 1 while
// done × 100 < (figure + 1) × total, which certainly holds below (figure + 1) × (total div 100).
// From there the figure is worked out line by line until it changes: at most 100 bytes per
// figure. Beyond (and for a figure that cannot grow) it is worked out at every call.
int32_t followBytes(ByteFigure& state, uint64_t done) {
  if (done < state.recheckAt) return state.figure;
  state.figure = percentOfBytes(done, state.total);
  if (state.total == 0) {
    state.recheckAt = UINT64_MAX;  // the figure stays 0
    return state.figure;
  }
  state.recheckAt = done + 1;
  uint64_t remainder = 0;
  const uint64_t hundredth = wideQuotient(state.total, 100, remainder);
  const uint64_t next = static_cast<uint64_t>(state.figure) + 1;
  constexpr uint64_t exactBelow = uint64_t(1) << 56;
  if (done < exactBelow && state.total < exactBelow && state.figure < INT32_MAX &&
      hundredth != 0 && next <= wideQuotient(exactBelow, hundredth, remainder) &&
      next * hundredth > done)
    state.recheckAt = next * hundredth;
  return state.figure;
}

// While done x 100 stays below 2^31 the product does not wrap and the figure only grows with done:
// it reaches figure + 1 at the least d with d x 100 >= (figure + 1) x total, which is
// (figure + 1) x (total div 100) + ceil((figure + 1) x (total mod 100) / 100), in 32 bits (the
// first part is at most done plus a hundredth of total, the second below 2^32).
int32_t followCount(CountFigure& state, int32_t done, int32_t total) {
  if (total == state.total && done < state.recheckAt) return state.figure;
  state.total = total;
  state.figure = percentOf(done, total);
  state.recheckAt = done + 1;
  constexpr int32_t noWrapBelow = INT32_MAX / 100;
  if (total <= 0 || done < 0 || done >= noWrapBelow) return state.figure;
  const uint32_t next = static_cast<uint32_t>(state.figure) + 1u;
  const uint32_t hundredth = static_cast<uint32_t>(total) / 100u;
  const uint32_t rest = static_cast<uint32_t>(total) % 100u;
  uint32_t changeAt = next * hundredth + (next * rest + 99u) / 100u;
  if (changeAt > static_cast<uint32_t>(noWrapBelow)) changeAt = noWrapBelow;
  if (changeAt > static_cast<uint32_t>(done)) state.recheckAt = static_cast<int32_t>(changeAt);
  return state.figure;
}

}  // namespace morbel
