// Text on Linux: what every editor and tool there reads and writes. A file written with LF lines
// must read as lines, an export must suit grep, sort and diff, and a name in UTF-8 must not be
// cut through a character. Files from DOS keep working: CR LF and a lone CR still end a line,
// a Ctrl-Z still ends the text, and an append to a CR LF file goes on in CR LF.
#include "platform/text_convention.h"

namespace platform {

const TextConvention& textConvention() { return unixText; }

}  // namespace platform
