#include "maintenance/percent.h"

namespace morbel {

int32_t percentOf(int32_t done, int32_t total) {
  uint32_t product = static_cast<uint32_t>(done) * 100u;
  if (total == 0) return 0;
  if (total == -1) return static_cast<int32_t>(0u - product);
  return static_cast<int32_t>(product) / total;
}

}  // namespace morbel
