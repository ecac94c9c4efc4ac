// Text on Windows: CR LF, as every Windows editor writes it and as MORBEL.COM writes it, for new
// files and exports; an append goes on in the file's own line end, so that a file from Linux
// stays LF; and any of CR LF, LF or a lone CR ends a line on reading. Editors there save UTF-8
// by now, so a tagline cut to its 64 bytes never splits a UTF-8 character; the import's figure
// counts the bytes read, which stays right for files past 2 GiB.
#include "platform/text_convention.h"

namespace platform {

namespace {

constexpr TextConvention windowsText{true, LineEnd::crLf, true, true, true};

}  // namespace

const TextConvention& textConvention() { return windowsText; }

}  // namespace platform
