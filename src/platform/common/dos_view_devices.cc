// DOS device names and the characters no DOS name holds. See dos_view_devices.h.
#include "platform/common/dos_view_devices.h"

#include "platform/common/ascii_case.h"

namespace platform::common {

bool holdsNonDosCharacter(std::string_view name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\"*?<>|:").find(c) != std::string_view::npos)
      return true;
  }
  return false;
}

// DOS finds its device names in every directory. The hosts have none of the devices but NUL
// and CON; a name of the others is refused rather than taken as an ordinary file, because DOS
// never lets a program create or open a disk file called PRN or COM1.
DosDevice dosDeviceNamed(std::string_view component) {
  constexpr std::string_view others[] = {"AUX",  "PRN",  "LPT1", "LPT2", "LPT3",
                                         "COM1", "COM2", "COM3", "COM4", "CLOCK$"};
  if (holdsNonDosCharacter(component)) return DosDevice::none;
  // string_view's own substr may throw; the base is cut by hand.
  const size_t dot = component.find('.');
  const std::string_view base(component.data(), dot == std::string_view::npos ? component.size() : dot);
  if (equalsIgnoringCase(base, "NUL")) return DosDevice::nul;
  if (equalsIgnoringCase(base, "CON")) return DosDevice::console;
  for (const std::string_view device : others) {
    if (equalsIgnoringCase(base, device)) return DosDevice::other;
  }
  return DosDevice::none;
}

}  // namespace platform::common
