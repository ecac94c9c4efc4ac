// Text on DOS: CR LF lines, the PC character set, and the import's figure as the DOS program
// has always shown it.
#include "platform/text_convention.h"

namespace platform {

const TextConvention& textConvention() { return dosText; }

// Text in the PC character set is not UTF-8: no character beyond ASCII changes its case.
uint32_t letterInCase(uint32_t codePoint, LetterCase) { return codePoint; }

}  // namespace platform
