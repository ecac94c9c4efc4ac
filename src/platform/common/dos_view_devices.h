// The DOS device names and the characters that no DOS name holds: rules of DOS names that every
// host with a DOS view of its files applies alike.
#pragma once
#include <stdint.h>

#include <string_view>

namespace platform::common {

// True when a name holds a character that no DOS name holds: a control character or one of
// " * ? < > | and the colon. Such a component names nothing.
bool holdsNonDosCharacter(std::string_view name);

enum class DosDevice : uint8_t {
  none,
  nul,      // the null device
  console,  // CON
  other,    // AUX, PRN, LPT1-LPT3, COM1-COM4, CLOCK$: devices these hosts do not have
};

// The device that a last component names: a device name in any case and with any extension
// ("NUL.TXT" is NUL), though not with characters no DOS name holds ("NUL.*").
DosDevice dosDeviceNamed(std::string_view component);

}  // namespace platform::common
