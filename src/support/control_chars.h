// The control characters of the PC character set that the program gives a meaning: on the
// screen (bell, backspace, line feed, carriage return) and in text files (line ends, the Ctrl-Z
// that ends the text).
#pragma once
#include <stdint.h>

namespace morbel {

constexpr uint8_t bell = 0x07;
constexpr uint8_t backspace = 0x08;
constexpr uint8_t lineFeed = 0x0A;
constexpr uint8_t carriageReturn = 0x0D;
constexpr uint8_t ctrlZ = 0x1A;

}  // namespace morbel
