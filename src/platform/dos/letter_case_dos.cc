// Letters on DOS: text is in the PC character set, not UTF-8, so no character beyond ASCII
// changes its case.
#include "platform/letter_case.h"

namespace platform {

uint32_t smallLetter(uint32_t codePoint) { return codePoint; }

uint32_t capitalLetter(uint32_t codePoint) { return codePoint; }

}  // namespace platform
