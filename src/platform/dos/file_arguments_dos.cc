// File arguments on DOS: DOS names are the host's names, so every argument is taken as typed.
#include "platform/file_arguments.h"

namespace platform {

bool translateFileArgument(const char*, char (&)[256]) { return false; }

}  // namespace platform
