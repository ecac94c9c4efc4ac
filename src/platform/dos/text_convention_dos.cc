// Text on DOS: CR LF lines, the PC character set, and the import's figure as the DOS program
// has always shown it.
#include "platform/text_convention.h"

namespace platform {

const TextConvention& textConvention() { return dosText; }

}  // namespace platform
