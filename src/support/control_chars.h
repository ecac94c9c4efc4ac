// The control characters that the program gives a meaning (platform/characters.h), by their
// names in the core.
#pragma once
#include "platform/characters.h"

namespace morbel {

using platform::backspace;
using platform::bell;
using platform::carriageReturn;
using platform::ctrlZ;
using platform::lineFeed;

}  // namespace morbel
